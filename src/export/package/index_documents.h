#pragma once

#include "export/package/packager.h"

namespace brod {

/// The documents that describe an article, in the job's work folder.
struct IndexFiles {
  /// "Article.xml", or "Vellum.xml" in a legacy format.
  LXFile indexFile;
  /// Without a path when there are no overlays, or the index holds them.
  LXFile overlaysFile;
};

IndexFiles IndexFilesOf(const ArticlePackager& job);

/// `kCannotCreatePackageErr` unless each is written in full.
ErrorCode WriteIndexFiles(const ArticlePackager& job);

}  // namespace brod
