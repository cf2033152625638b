#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "export/package/packager.h"
#include "host/error_code.h"
#include "host/lx_file.h"
#include "host/temporary_files.h"

class IXMLOutStream;

namespace brod {

struct ArticleExportOptions;

/// Writes the entries of an XML property list. A failed write shows in `WritePropertyList`.
class PlistGenerator {
 public:
  /// Writes what a container holds. The container is closed whatever it answers.
  using Content = std::function<ErrorCode()>;

  explicit PlistGenerator(IXMLOutStream& xmlWriter) : xmlWriter_(xmlWriter) {}

  // Each of these writes a key and its value.
  /// An empty text gives an empty element.
  void WriteString(WideView key, WideView text);
  void WriteInteger(WideView key, std::uint64_t number);
  void WriteReal(WideView key, WideView numberText);
  ErrorCode WriteArray(WideView key, const Content& content);
  ErrorCode WriteDict(WideView key, const Content& content);

  /// A dictionary that is an element of an array.
  ErrorCode WriteDict(const Content& content);

  /// Writes the "downloadSize" of a part, and adds it to `TotalSize`.
  void WriteDownloadSize(std::uint64_t size);
  std::uint64_t TotalSize() const { return totalSize_; }

 private:
  IXMLOutStream& xmlWriter_;
  std::uint64_t totalSize_ = 0;
};

/// Creates or replaces `file` with a property list that is an array of one dictionary, whose
/// entries `content` writes. The list is well-formed even when `content` fails, whose code is then
/// the answer. `kCannotWritePropertyListErr` when the file cannot be written in full.
ErrorCode WritePropertyList(const LXFile& file,
                            const std::function<ErrorCode(PlistGenerator&)>& content);

/// Lists an article's downloadable parts, with their sizes and digests, in the options' property
/// list file: the folder `output`, or the package `output` and the one with its overlay resources.
ErrorCode WritePartsPlist(const LXFile& output, const ArticleExportOptions& options);

/// The same list, written beside its file into `draft` while the packages are still `drafts`. It
/// lists each package under the name that it is about to take. Nothing is left on failure.
ErrorCode DraftPartsPlist(const LXFile& output, const ArticleExportOptions& options,
                          const PackageDrafts& drafts, std::optional<ReplacementFile>& draft);

/// A folder is listed as a part only when the export names it: `kCannotWritePropertyListErr` for a
/// folder export that will list its parts and whose output is something other than a folder.
ErrorCode CheckPartsPlistOutput(const LXFile& output, const ArticleExportOptions& options);

}  // namespace brod
