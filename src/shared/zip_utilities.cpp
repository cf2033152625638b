/*
 * Moves files into packages and items out of them, block by block. Both directions share one copy
 * loop, which is also where a large file can be cancelled. Packing adds entries to a writer and
 * counts only once the writer is committed; unpacking writes each item to a replacement file that
 * takes the target's place at the end. Errors travel as codes, and BROD_TRY leaves the function at
 * the first one.
 */
#include "shared/zip_utilities.h"

#include <algorithm>
#include <utility>

#include "host/file_system.h"
#include "host/progress.h"
#include "host/translation.h"
#include "shared/error_codes.h"
#include "shared/folder_walk.h"
#include "shared/temporary_names.h"

namespace brod {
namespace brod_ziputils {

/// Unpacks each item that it is shown, and ends the walk at the first failure.
class UCFPackageExploder final : public zql::PackageAccess::ItemCallback {
 public:
  UCFPackageExploder(LXFile targetFolder, zql::PackageReader& reader)
      : targetFolder_(std::move(targetFolder)), reader_(reader) {}

  // The walk only learns whether to go on, so the code is kept in result_ for the caller to fetch
  // afterwards. The joined target is harmless for a path that leads out of the folder, because
  // ExtractPackageItem checks the path before it writes.
  bool OnItem(WideView path) override {
    result_ = ExtractPackageItem(reader_, path, targetFolder_ / path);
    return result_ == kSuccess;
  }

  ErrorCode Result() const { return result_; }

 private:
  LXFile targetFolder_;
  // Not owned: the reader must outlive the exploder.
  zql::PackageReader& reader_;
  ErrorCode result_ = kSuccess;
};

}  // namespace brod_ziputils

namespace {

constexpr std::size_t kBlockSize = 65536;
constexpr std::uint64_t kProgressSteps = 100;

/// Copies the rest of `source` block by block, and stops before a block once the user has asked
/// to; before the first one only when the caller has not just asked. `failure` is the code for
/// bytes that cannot be read or written.
ErrorCode CopyBlocks(ITWStream& source, ITWStream& target, ErrorCode failure, bool askedJustNow,
                     const std::function<void(std::string_view)>& onBlock = nullptr) {
  const auto buffer = std::make_unique_for_overwrite<char[]>(kBlockSize);
  while (const std::size_t count = source.Read({buffer.get(), kBlockSize})) {
    // With askedJustNow true the first block skips the question and clears the flag, so asking
    // starts at the second block. The read comes first, so an empty source never asks.
    if (!std::exchange(askedJustNow, false)) BROD_TRY(host::CheckCancelled());
    const std::string_view block(buffer.get(), count);
    if (!target.Write(block)) return failure;
    if (onBlock) onBlock(block);
  }
  // A count of 0 ends the loop both at the end of the source and on a read error; only Failed
  // tells them apart.
  return source.Failed() ? failure : kSuccess;
}

ErrorCode CopyIntoEntry(ITWStream& source, ITWStream& entry, const AddFileOptions& options) {
  // An unknown size becomes 0, which is not large. That rules out the bar and also the division by
  // zero below.
  const std::uint64_t size = source.Size().value_or(0);
  const bool isLarge = size > kBlockSize;
  ProgressBar bar(host::Translate(u"kBrodProgress_AddingFileToPackage", {source.File().Name()}),
                  kProgressSteps, options.showProgress && isLarge);

  BROD_TRY(CopyBlocks(source, entry, kCannotAddToPackageErr, false, [&](std::string_view block) {
    if (options.onBlock) options.onBlock(block);
    if (isLarge) {
      // Multiplying before dividing keeps the whole-number division from giving 0 until the end:
      // position 65536 of 131072 gives 50.
      bar.SetPosition(static_cast<std::int64_t>(entry.Position() * kProgressSteps / size));
    }
  }));
  // Closing can still fail after every block was taken, so success is decided here.
  return entry.Close() ? kSuccess : kCannotAddToPackageErr;
}

/// An item may be large, and Ctrl-C stops it between blocks, as a file added to a package. Its
/// caller has asked before the item.
ErrorCode WriteItemToFile(ITWStream& item, const LXFile& target) {
  if (!host::Files().CreateFolder(target.Parent())) return kPackageItemError;
  // The bytes go to the replacement's own path. Any return before Commit leaves the target as it
  // was.
  ReplacementFile file(target);
  const auto stream = host::Files().OpenWrite(file.Path());
  if (!stream) return kPackageItemError;
  BROD_TRY(CopyBlocks(item, *stream, kPackageItemError, true));
  // The order matters: the stream is closed before the commit, and a failed close prevents it.
  return stream->Close() && file.Commit() ? kSuccess : kPackageItemError;
}

}  // namespace

bool IsContainedPath(WideView path) {
  const KPath asPath(path);
  // Whole components are compared, so "a/../b" is refused while "a..b" is an ordinary name.
  return asPath.HasPath() && !asPath.IsAbsolute() &&
         std::ranges::count(asPath.Components(), u"..") == 0;
}

bool IsContainedItemPath(WideView path) {
  return path.find(u'\\') == WideView::npos && IsContainedPath(path);
}

std::optional<KPath> RelativePathUnder(const LXFile& folder, const LXFile& file) {
  if (!folder.HasPath()) return std::nullopt;
  const LXFile wanted = folder.Normalized();
  KPath below;
  // Climbs from the file towards the root, putting each name in front of what is collected. For
  // folder /a and file /a/b/c.txt, `below` grows to c.txt, then b/c.txt, and is returned when the
  // climb reaches /a.
  for (LXFile current = file.Normalized(); current.HasPath(); current = current.Parent()) {
    if (current == wanted || current.IsSameAs(wanted)) return below;
    // A root can be its own parent; without this stop the loop would not end.
    if (current.Parent() == current) break;
    below = KPath(current.Name()) / below;
  }
  return std::nullopt;
}

std::unique_ptr<zql::PackageWriter> CreateVellumPackage(const LXFile& file,
                                                        const LXTime& mediaTypeTime) {
  auto package = host::Packages().CreatePackage(file, kPackageMediaType, mediaTypeTime);
  return package && !package->Failed() ? std::move(package) : nullptr;
}

ErrorCode AddFileToPackage(zql::PackageWriter& package, const LXFile& source, WideView entryName,
                           const AddFileOptions& options) {
  // Checked before the source is opened, so a full package is reported even when the source cannot
  // be read.
  if (package.ItemCount() >= zql::kMostItems) return kTooManyPackageItemsErr;
  const auto stream = host::Files().OpenRead(source);
  if (!stream) return kCannotAddToPackageErr;
  const auto entry = package.AddEntry(
      entryName,
      {options.method, options.modified.value_or(source.ModificationTime()), options.digests});
  // The stream stays open in this function for as long as the entry is being filled.
  return entry ? CopyIntoEntry(*stream, *entry, options) : kCannotAddToPackageErr;
}

ErrorCode ZipFolderToPackage(const LXFile& folder, const LXFile& packageFile,
                             const ZipFolderOptions& options) {
  // Listed before the package is begun, which may itself be somewhere below the folder.
  const auto files =
      options.withinFolder ? ListWithinFolder(folder) : host::ListRecursively(folder);
  const auto package = CreateVellumPackage(packageFile);
  if (!package) return kCannotCreatePackageErr;
  // Reported only now, so when both steps fail the caller hears that the package could not be
  // created. The uncommitted package is dropped.
  if (!files) return kCannotAddToPackageErr;

  // These names bind by position to the members of ZipFolderOptions, so a change of its members or
  // their order has to be repeated here.
  const auto& [firstFile, leftOut, withinFolder] = options;
  if (firstFile.HasPath()) BROD_TRY(AddFileToPackage(*package, firstFile, firstFile.Name()));
  for (const LXFile& file : *files) {
    // Folders get no entries of their own, so an empty folder leaves no trace in the package. The
    // first file is skipped because it has already been added above.
    if (file.IsFolder() || file == firstFile) continue;
    if (file.IsSameAs(packageFile) ||
        std::ranges::any_of(leftOut, [&](const LXFile& out) { return file.IsWithin(out); })) {
      continue;
    }
    // Joining the components with "/" gives entry names the ZIP separator whatever the platform
    // uses.
    const KPath path = RelativePathUnder(folder, file).value_or(KPath());
    BROD_TRY(AddFileToPackage(*package, file, Join(path.Components(), u"/")));
  }
  return package->Commit() ? kSuccess : kCannotClosePackageErr;
}

ErrorCode ExtractPackageItem(zql::PackageReader& package, WideView itemPath, const LXFile& target) {
  // This is the question that WriteItemToFile relies on when it tells CopyBlocks that the user has
  // just been asked.
  BROD_TRY(host::CheckCancelled());
  // A path that is not contained is never looked up, and gets the same code as a missing item.
  const auto item = IsContainedItemPath(itemPath) ? package.OpenItem(itemPath) : nullptr;
  if (!item) return kPackageItemError;
  // A trailing slash marks a folder item, which has no bytes to copy.
  if (!itemPath.ends_with(u'/')) return WriteItemToFile(*item, target);
  return host::Files().CreateFolder(target) ? kSuccess : kPackageItemError;
}

ErrorCode ExtractPackageItems(const LXFile& packageFile, const std::vector<ItemExtraction>& items) {
  const auto package = host::Packages().OpenPackage(packageFile);
  if (!package) return kFailure;
  for (const auto& [path, target] : items) BROD_TRY(ExtractPackageItem(*package, path, target));
  return kSuccess;
}

ErrorCode ExplodePackage(const LXFile& packageFile, const LXFile& targetFolder) {
  const auto package = host::Packages().OpenPackage(packageFile);
  if (!package) return kFailure;
  brod_ziputils::UCFPackageExploder exploder(targetFolder, *package);
  package->WalkItems(exploder);
  // A package without items gives kSuccess, the exploder's starting value.
  return exploder.Result();
}

TemporaryPath MakeUniqueTempFolder() { return TemporaryPath::NewFolder(kWorkFolderPrefix); }

TemporaryPath MakeTempVellumFile() {
  return TemporaryPath::NewFile(kWorkFolderPrefix, kVellumSuffix);
}

}  // namespace brod
