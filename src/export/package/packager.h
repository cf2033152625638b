#pragma once

#include <functional>
#include <optional>
#include <set>

#include "export/export_context.h"
#include "host/temporary_files.h"

namespace brod {

/// Where the bytes of the new packages are while they wait to replace the earlier ones. Empty for
/// a package that this export does not write.
struct PackageDrafts {
  LXFile package;
  LXFile overlayResources;
};

/// A file that describes the finished packages, written with them.
struct PackageCompanion {
  /// Where it goes; like the packages, it may replace no file that the export reads.
  LXFile file;
  /// Writes it into `draft`, before the packages take their places. The draft takes its own place
  /// with them, last, in one commit (see `IFileSystem::PutInPlace`). A failure leaves the earlier
  /// packages as they were.
  std::function<ErrorCode(const PackageDrafts& drafts, std::optional<ReplacementFile>& draft)>
      write;
};

/// The packaging of one export.
struct ArticlePackager {
  const ArticleExportContext& context;
  /// The package to make, or the folder to write into (made when it is missing; see
  /// `WriteArticleFolder`).
  LXFile outputFile{};
  /// Must exist, and should be the export's own. The index, overlay and manifest documents are
  /// written there, and stay there.
  LXFile workFolder{};
  /// A page below it keeps its relative path in the package. The work folder when it has no path.
  LXFile assetRoot{};
  /// When it has a path, the files below `assetRoot` (but META-INF) are copied there once the
  /// packages are in place; see `KeptAssets`, which refuses before anything is written.
  LXFile keptAssets{};
  bool outputToDirectory = false;
  bool showProgress = false;
  /// The plug-ins that the documents name as having taken part.
  std::set<PluginID> providerPluginIDs{};
  /// Optional. For a folder it is written once the folder is, and with empty drafts.
  std::optional<PackageCompanion> companion{};
};

/// Writes the article's documents and stores them with every file that they name.
///
/// Before it writes anything it refuses, with `kOutputIsInput`, an output (the companion's file
/// too) that is one of those files, or a file that the session reads. Nor does it replace or remove
/// such a file in a folder.
///
/// A package file, and the second one for the overlay resources, replace the earlier ones only when
/// all went well, the companion included. So does the content of a folder, but for a failure while
/// its files take their places, one by one.
ErrorCode Package(const ArticlePackager& job);

}  // namespace brod
