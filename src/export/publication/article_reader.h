#pragma once

// What a publication needs to know of an article package, all from its "Vellum.xml".

#include "export/publication/vellum_job.h"
#include "host/xml.h"
#include "shared/orientation.h"

namespace brod {

struct PackageManifest {
  /// `kCannotOpenArticleErr`, or `kInvalidArticleIndexErr` when the index is missing or malformed.
  ErrorCode code = kSuccess;
  /// The root element.
  XMLNode document;
};

PackageManifest OpenPackageManifest(const LXFile& packageFile);

/// The first content stack, or null.
const XMLNode* FindStackElement(const XMLNode& document);
/// The element `name` of that stack's content, or null.
const XMLNode* FindStackContent(const XMLNode& document, WideView name);

/// Fills the entry from its package file, once it has checked that every item's path is contained
/// (`IsContainedItemPath`), or answers `kPackageItemError`.
ErrorCode ReadArticleInfo(VellumJobArticle& article);

/// The sizes that the article states, or else that of its first page. Empty when it has neither.
TargetDimensions ReadArticleDimensions(const XMLNode& document);

/// The package path of the first page in each orientation; empty where there is none.
PerOrientation<WideString> FindCoverSources(const XMLNode& document);

}  // namespace brod
