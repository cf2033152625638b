#pragma once

// Where files go in a package. The document that names a file and the code that stores it both ask
// here, so that they cannot disagree.

#include "export/export_context.h"
#include "export/package/package_names.h"

namespace brod {

/// The place of a page file: `relativePath`, or else its name, below "StackResources". A web
/// article has its page files at the top.
WideString StackResourcePath(const ArticleExportContext& context, const LXFile& source,
                             const KPath& relativePath = {});

/// `relativePath` below "OverlayResources".
WideString OverlayResourcePath(WideView relativePath, const VersionTriple& format);

/// The place of an overlay's file: `chosenPath`, or else its folder's name and its own, below
/// "OverlayResources".
WideString MakeOverlayResourcePath(const LXFile& file, const VersionTriple& format,
                                   WideView chosenPath = {});

/// The places of a web view's files, which must keep their positions relative to its start page.
class WebContentPaths {
 public:
  WebContentPaths(const LXFile& startPage, const VersionTriple& format);

  /// As for any overlay file, except that content from below a folder called "OverlayResources"
  /// keeps all of its folders below that one.
  const WideString& StartPage() const { return startPagePath_; }
  /// Names are not sanitized, because the content's own links use them.
  WideString PathOf(const LXFile& file) const;

 private:
  LXFile folder_;
  WideString startPagePath_;
};

}  // namespace brod
