#pragma once

// Files into packages and out of them, and the temporary places where that is done.

#include <functional>
#include <optional>
#include <vector>

#include "host/error_code.h"
#include "host/package_library.h"
#include "host/temporary_files.h"

namespace brod {

/// Of every package that the plug-in writes.
inline constexpr std::string_view kPackageMediaType = "application/vnd.orvex.vellum+zip";

/// Whether `path`, put below a folder, names something inside it: it is not empty, not absolute and
/// has no ".." component.
bool IsContainedPath(WideView path);
/// Whether the path of a package's item is contained and holds no backslash, which some readers
/// take for a separator, and so as a way out of their folder.
bool IsContainedItemPath(WideView path);

/// The path of `file` below `folder`, empty for the folder itself. Nothing when it is elsewhere.
std::optional<KPath> RelativePathUnder(const LXFile& folder, const LXFile& file);

// Packing.

/// A package with `kPackageMediaType`, dated `mediaTypeTime`; null unless it has been begun without
/// a failure.
std::unique_ptr<zql::PackageWriter> CreateVellumPackage(
    const LXFile& file, const LXTime& mediaTypeTime = LXTime::CurrentTime());

struct AddFileOptions {
  zql::Compression method = zql::Compression::kDeflated;
  /// A bar appears only for a file of more than one block.
  bool showProgress = false;
  /// Sees the file's bytes as they go by, so that a digest needs no second reading.
  std::function<void(std::string_view)> onBlock = nullptr;
  /// The entry's time, when it is not the source file's.
  std::optional<LXTime> modified = std::nullopt;
  /// The source's, when the host knows them (see `zql::EntryInfo`).
  std::optional<FileDigests> digests = std::nullopt;
};

/// `kCannotAddToPackageErr` unless the whole file arrived and the package is still sound,
/// `kTooManyPackageItemsErr` when the package holds as many items as plain ZIP can, or `kCancel`
/// before any block. After any of them the package is only fit to be dropped.
ErrorCode AddFileToPackage(zql::PackageWriter& package, const LXFile& source, WideView entryName,
                           const AddFileOptions& options = {});

struct ZipFolderOptions {
  /// Goes first, under its own name.
  LXFile firstFile{};
  /// Folders whose files stay out, as the package itself always does.
  std::vector<LXFile> leftOut{};
  /// Takes nothing through a symbolic link from outside the folder (`ListWithinFolder`).
  bool withinFolder = false;
};

/// Packs every file below `folder`, deflated, under its relative path. `packageFile` is replaced
/// only on success.
ErrorCode ZipFolderToPackage(const LXFile& folder, const LXFile& packageFile,
                             const ZipFolderOptions& options = {});

// Unpacking. An item that is missing or damaged, that cannot be written, or whose path is not
// contained answers `kPackageItemError` and leaves no part of itself; items before it stay. A
// package that cannot be opened answers `kFailure`.

struct ItemExtraction {
  WideString itemPath;
  LXFile target;
};

/// Makes the target's missing folders. The target of a folder item is a folder.
ErrorCode ExtractPackageItem(zql::PackageReader& package, WideView itemPath, const LXFile& target);
ErrorCode ExtractPackageItems(const LXFile& packageFile, const std::vector<ItemExtraction>& items);
/// Every item, "mimetype" and those in "META-INF" too; `kCancel` before any item once the user has
/// asked to stop.
ErrorCode ExplodePackage(const LXFile& packageFile, const LXFile& targetFolder);

// What a ZIP file's directory says.

struct ZipTotals {
  std::uint32_t entryCount = 0;
  std::uint64_t compressedSize = 0;
  std::uint64_t uncompressedSize = 0;
};

/// Nothing unless the file is a ZIP file on one disk whose entries have no flag set but the one for
/// a data descriptor.
std::optional<ZipTotals> GetZipTotals(const LXFile& file);

// Temporary places. Each is false when it cannot be made.

TemporaryPath MakeUniqueTempFolder();
/// An empty file whose name ends in ".vellum".
TemporaryPath MakeTempVellumFile();

}  // namespace brod
