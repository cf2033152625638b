/*
 * Carries out the file work of a build: it probes the target, then copies articles, covers and
 * extra folders into it or packs the folders as parts. Each step stops at its first failure and
 * hands the error code up. `CoverFilesIn`, `ArticleCopiesIn` and `PartFileOf` only compute paths.
 * The builder uses them to check for collisions before writing and to list the parts afterwards,
 * so they must keep naming the same files that the writing steps produce.
 */
#include "export/publication/publication_files.h"

#include <algorithm>
#include <set>

#include "export/publication/article_copies.h"
#include "export/publication/article_reader.h"
#include "host/error_utils.h"
#include "host/file_system.h"
#include "host/progress.h"
#include "shared/error_codes.h"
#include "shared/folder_walk.h"
#include "shared/zip_utilities.h"

namespace brod {
namespace {

constexpr PerOrientation<WideView> kCoverNames{.portrait = u"cover_v", .landscape = u"cover_h"};
// Shared by `CopyCoverImages` and `CoverFilesIn`, so an extension added here is both copied and
// checked for collisions.
constexpr WideView kCoverExtensions[] = {u"png", u"jpg"};

// Creating a file is the real test of write access. The probe is a temporary that lives only until
// the end of the return expression. `CreateFolder` has to accept an existing folder, since the
// manifest often lies directly in the output folder, which is then probed twice.
bool MakeWritableFolder(const LXFile& folder) {
  IFileSystem& files = host::Files();
  return files.CreateFolder(folder) &&
         TemporaryPath(files.CreateUniqueFile(folder, u".probe-", u".tmp"));
}

/// Nothing comes through a link from outside an extra folder, as from an asset folder.
ErrorCode CopyFolderTree(const LXFile& targetFolder, const LXFile& folder, const LXFile& leftOut) {
  IFileSystem& files = host::Files();
  const auto items = ListWithinFolder(folder);
  if (!items) return ErrorUtils::TWFailWithSubject(kCannotCopyFileErr, folder.Path());
  // Two folders of the same name share this destination. Their files mix there as long as no two
  // have the same relative path.
  const LXFile destination = targetFolder / folder.Name();
  if (!files.CreateFolder(destination)) {
    return ErrorUtils::TWFailWithSubject(kCannotCreateFolderErr, destination.Path());
  }

  for (const LXFile& item : *items) {
    // When the extra folder contains the target, the copy would otherwise take in its own output.
    if (item.IsWithin(targetFolder) || item.IsSameAs(leftOut)) continue;
    // The path below the folder is kept: "audio/a.mp3" in "extras" goes to "extras/audio/a.mp3" in
    // the target.
    const LXFile copy = destination / RelativePathUnder(folder, item).value_or(KPath());
    if (item.IsFolder()) {
      if (!files.CreateFolder(copy)) {
        return ErrorUtils::TWFailWithSubject(kCannotCreateFolderErr, copy.Path());
      }
    } else if (copy.Exists() || !files.Copy(item, copy)) {
      return ErrorUtils::TWFailWithSubject(kCannotCopyFileErr, item.Path());
    }
  }
  return kSuccess;
}

}  // namespace

ErrorCode PrepareOutputLocation(const LXFile& outputFolder, const LXFile& manifestFile) {
  if (!MakeWritableFolder(outputFolder)) return kCannotOpenOutputFolderErr;
  // The parent is created first; then a manifest path that is taken by a folder or a read-only
  // file is refused.
  const bool writable = MakeWritableFolder(manifestFile.Parent()) && !manifestFile.IsFolder() &&
                        !manifestFile.IsReadOnly();
  return writable ? kSuccess : kCannotWriteManifestErr;
}

ErrorCode CopyCoverImages(const LXFile& packageFile, const LXFile& targetFolder) {
  if (!packageFile.Exists()) return kInvalidJobErr;
  const PackageManifest manifest = OpenPackageManifest(packageFile);
  BROD_TRY(manifest.code);
  const PerOrientation<WideString> sources = FindCoverSources(manifest.document);
  // This error means that neither orientation names a first page. One in another format is skipped
  // below instead.
  if (sources.portrait.empty() && sources.landscape.empty()) return kNoCoverImageErr;

  std::vector<ItemExtraction> covers;
  for (const Orientation orientation : kOrientations) {
    const WideString extension = KPath(sources[orientation]).Extension();
    // This also skips an orientation without a source, as its empty extension is not in the list.
    if (std::ranges::count(kCoverExtensions, extension) == 0) continue;
    // A portrait source "pages/p1.jpg" becomes "cover_v.jpg".
    const LXFile cover = (targetFolder / kCoverNames[orientation]).WithExtension(extension);
    covers.push_back({sources[orientation], cover});
  }
  return ExtractPackageItems(packageFile, covers);
}

// Lists both extensions for each orientation, because the builder asks before it has opened the
// article and can't know which one will be written.
std::vector<LXFile> CoverFilesIn(const LXFile& targetFolder) {
  std::vector<LXFile> covers;
  for (const Orientation orientation : kOrientations) {
    for (const WideView extension : kCoverExtensions) {
      covers.push_back((targetFolder / kCoverNames[orientation]).WithExtension(extension));
    }
  }
  return covers;
}

ErrorCode CopyArticleFiles(const LXFile& targetFolder,
                           const std::vector<VellumJobArticle>& articles, const LinkNames& names) {
  for (const VellumJobArticle& article : articles) {
    BROD_TRY(host::CheckCancelled());
    const LXFile& file = article.packageFile;
    // Different articles with the same file name would land on one path; the builder's
    // `CheckFileNames` refuses such a job beforehand.
    BROD_TRY(RewriteArticlePackage(file, targetFolder / file.Name(), names));
  }
  return kSuccess;
}

// Keeps the order of `articles`, which `WriteMergedPlist` relies on to match files with IDs.
std::vector<LXFile> ArticleCopiesIn(const LXFile& targetFolder,
                                    const std::vector<VellumJobArticle>& articles) {
  std::vector<LXFile> copies;
  for (const VellumJobArticle& article : articles) {
    copies.push_back(targetFolder / article.packageFile.Name());
  }
  return copies;
}

ErrorCode CopyFolderTrees(const LXFile& targetFolder, const std::vector<LXFile>& folders,
                          const LXFile& leftOut) {
  std::set<LXFile> copied;
  for (const LXFile& folder : folders) {
    // A folder that is listed twice is copied once; a second pass would fail on the files of the
    // first.
    if (copied.insert(folder).second) BROD_TRY(CopyFolderTree(targetFolder, folder, leftOut));
  }
  return kSuccess;
}

LXFile PartFileOf(const LXFile& folder, const LXFile& targetFolder) {
  // The ending is appended, not exchanged: "maps.v2" becomes "maps.v2.zip".
  return targetFolder / (folder.Name() + u".zip");
}

ErrorCode ZipFoldersAsParts(const LXFile& targetFolder, const std::vector<LXFile>& folders,
                            const LXFile& outputFolder) {
  for (const LXFile& folder : folders) {
    // A folder that holds the publication would otherwise take in the last build's files.
    std::vector<LXFile> leftOut{targetFolder};
    // A folder that itself lies in the output folder, such as "out/extras" for "out", would lose
    // all its files if "out" were left out.
    if (!folder.IsWithin(outputFolder)) leftOut.push_back(outputFolder);
    BROD_TRY(ZipFolderToPackage(folder, PartFileOf(folder, targetFolder),
                                {.leftOut = leftOut, .withinFolder = true}));
  }
  return kSuccess;
}

}  // namespace brod
