#include "export/publication/article_copies.h"

#include "export/package/package_names.h"
#include "export/publication/link_rewriting.h"
#include "host/error_utils.h"
#include "host/file_system.h"
#include "host/zip_directory.h"
#include "shared/error_codes.h"
#include "shared/zip_utilities.h"

namespace brod {
namespace {

void RemoveContainerFiles(const LXFile& folder) {
  IFileSystem& files = host::Files();
  files.Remove(folder / zql::kMediaTypeItem);
  const LXFile container = folder / zql::kContainerFolder;
  const LXFile encryption = container / u"encryption.xml";
  for (const LXFile& file : files.List(container).value_or(std::vector<LXFile>())) {
    if (file != encryption) files.Remove(file);
  }
  if (!encryption.Exists()) files.Remove(container);
}

std::optional<ZipDirectory> DirectoryOf(const LXFile& packageFile) {
  const auto stream = host::Files().OpenRead(packageFile);
  return stream ? ReadZipDirectory(*stream) : std::nullopt;
}

/// Packs the unpacked article into `copy` as the package has it: the same entries in the same
/// order, each stored or deflated and dated as it is. Only the rewritten index takes its new time,
/// and a media type that the package lacks takes the present one.
ErrorCode RepackArticle(const LXFile& packageFile, const LXFile& folder, const LXFile& indexFile,
                        const LXFile& copy) {
  const auto directory = DirectoryOf(packageFile);
  if (!directory) return kCannotOpenArticleErr;
  LXTime mediaTypeTime = LXTime::CurrentTime();
  for (const ZipDirectoryEntry& entry : directory->entries) {
    if (FromUtf8(entry.name) == zql::kMediaTypeItem) mediaTypeTime = ZipEntryTime(entry);
  }
  const auto package = CreateVellumPackage(copy, mediaTypeTime);
  if (!package) return kCannotCreatePackageErr;

  for (const ZipDirectoryEntry& entry : directory->entries) {
    const WideString name = FromUtf8(entry.name);
    const LXFile file = folder / name;
    // The writer puts its own media type first, and the container's other files are left out.
    if (name == zql::kMediaTypeItem || !file.IsFile()) continue;
    AddFileOptions options{.method = entry.method == 0 ? zql::Compression::kStored
                                                       : zql::Compression::kDeflated};
    if (file != indexFile) options.modified = ZipEntryTime(entry);
    BROD_TRY(AddFileToPackage(*package, file, name, options));
  }
  return package->Commit() ? kSuccess : kCannotClosePackageErr;
}

}  // namespace

ErrorCode RewriteArticlePackage(const LXFile& packageFile, const LXFile& copy,
                                const LinkNames& names) {
  const TemporaryPath folder = MakeUniqueTempFolder();
  BROD_TRY(UnpackArticle(packageFile, folder.Path()));
  const LXFile indexFile = folder.Path() / kLegacyIndexName;
  bool changed = false;
  BROD_TRY(RewriteManifestLinks(indexFile, names, &changed));
  if (!changed && BeginsWithMediaType(packageFile)) {
    return host::Files().Copy(packageFile, copy) ? kSuccess : kCannotCopyArticleErr;
  }
  // The user's article keeps the names that its links have.
  if (copy.IsSameAs(packageFile)) {
    return ErrorUtils::TWFailWithSubject(kOutputIsInput, packageFile.Path());
  }
  return RepackArticle(packageFile, folder.Path(), indexFile, copy);
}

bool BeginsWithMediaType(const LXFile& packageFile) {
  const auto directory = DirectoryOf(packageFile);
  if (!directory || directory->entries.empty()) return false;
  const ZipDirectoryEntry& first = directory->entries.front();
  if (FromUtf8(first.name) != zql::kMediaTypeItem ||
      first.method != static_cast<std::uint16_t>(zql::Compression::kStored)) {
    return false;
  }
  const auto package = host::Packages().OpenPackage(packageFile);
  const auto item = package ? package->OpenItem(zql::kMediaTypeItem) : nullptr;
  return item && ReadRest(*item, kPackageMediaType.size()) == kPackageMediaType;
}

ErrorCode UnpackArticle(const LXFile& packageFile, const LXFile& folder) {
  const ErrorCode code = ExplodePackage(packageFile, folder);
  // An item's damage shows once it is read whole, after the article's checks.
  if (code == kPackageItemError) return ErrorUtils::TWFailWithSubject(code, packageFile.Path());
  BROD_TRY(code);
  RemoveContainerFiles(folder);
  return kSuccess;
}

}  // namespace brod
