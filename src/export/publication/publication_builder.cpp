#include "export/publication/publication_builder.h"

#include <algorithm>
#include <map>

#include "export/package/folder_output.h"
#include "export/package/package_names.h"
#include "export/publication/article_copies.h"
#include "export/publication/article_reader.h"
#include "export/publication/link_rewriting.h"
#include "export/publication/merged_manifest.h"
#include "export/publication/merged_plist.h"
#include "export/publication/publication_files.h"
#include "host/error_utils.h"
#include "host/file_system.h"
#include "host/progress.h"
#include "host/run_inputs.h"
#include "shared/error_codes.h"
#include "shared/zip_utilities.h"

namespace brod {
namespace {

enum class Form { kPackage, kDirectory, kDirectoryPackage };

/// Refuses a job in which one file would overwrite another.
ErrorCode CheckFileNames(const VellumJob& job, Form form, const LXFile& manifestFile,
                         const LXFile& folder) {
  const LXFile generated;
  std::map<LXFile, LXFile> sources{{manifestFile, generated},
                                   {MergedPlistFile(manifestFile), generated}};
  const auto claim = [&](const LXFile& target, const LXFile& source) {
    return sources.emplace(target, source).first->second.IsSameAs(source);
  };
  if (form == Form::kDirectory) {
    for (const LXFile& extra : job.extraFolders) {
      if (!claim(PartFileOf(extra, folder), extra)) return kCannotCreatePackageErr;
    }
  }
  for (const VellumJobArticle& article : job.articles) {
    const LXFile& file = article.packageFile;
    if (!claim(folder / file.Name(), file)) return kCannotCopyArticleErr;
  }
  return kSuccess;
}

/// Needs the IDs that the article check has read.
LinkNames LinkNamesOf(const VellumJob& job) {
  std::vector<WideString> ids;
  for (const VellumJobArticle& article : job.articles) ids.push_back(article.contentStackID);
  return {job.settings.contentStackIdMap, ids};
}

/// The copies of the extra folders leave the output out, and so does this.
RunInputs InputsOf(const VellumJob& job, const LXFile& output) {
  RunInputs inputs;
  for (const VellumJobArticle& article : job.articles) inputs.Add(article.packageFile);
  for (const LXFile& folder : job.extraFolders) inputs.Add(folder, output);
  return inputs;
}

bool IsArticleOf(const VellumJob& job, const LXFile& file) {
  return std::ranges::any_of(job.articles, [&](const VellumJobArticle& article) {
    return article.packageFile.IsSameAs(file);
  });
}

/// Every file that a build in a folder may replace there. Copies onto articles are left to
/// `CheckFileNames`: onto itself, an article stays alone, and onto another one is refused.
ErrorCode CheckFolderOutputs(const VellumJob& job, const LXFile& manifestFile,
                             const LXFile& folder) {
  std::vector<LXFile> outputs{folder, manifestFile, MergedPlistFile(manifestFile)};
  for (const LXFile& cover : CoverFilesIn(folder)) outputs.push_back(cover);
  for (const LXFile& extra : job.extraFolders) outputs.push_back(PartFileOf(extra, folder));
  for (const VellumJobArticle& article : job.articles) {
    const LXFile copy = folder / article.packageFile.Name();
    if (!IsArticleOf(job, copy)) outputs.push_back(copy);
  }
  return InputsOf(job, folder).CheckOutputs(outputs);
}

/// An article that is its own copy in the folder stays as it is, and so its links and its media
/// type must too. Asked before anything is written.
ErrorCode CheckArticlesLeftAlone(const VellumJob& job, const LXFile& folder,
                                 const LinkNames& names) {
  for (const VellumJobArticle& article : job.articles) {
    const LXFile& file = article.packageFile;
    if (!(folder / file.Name()).IsSameAs(file)) continue;
    const PackageManifest manifest = OpenPackageManifest(file);
    BROD_TRY(manifest.code);
    if (LinksWouldChange(manifest.document, names) || PageLinksWouldChange(file, names) ||
        !BeginsWithMediaType(file)) {
      return ErrorUtils::TWFailWithSubject(kOutputIsInput, file.Path());
    }
  }
  return kSuccess;
}

ErrorCode UnpackArticleInto(const LXFile& folder, const VellumJobArticle& article,
                            const LinkNames& names) {
  // The article check has refused IDs that are no folder names.
  const LXFile articleFolder = folder / article.contentStackID;
  if (!host::Files().CreateFolder(articleFolder)) return kCannotCreateWorkFolderErr;
  BROD_TRY(UnpackArticle(article.packageFile, articleFolder));
  return RewriteManifestLinks(articleFolder / kLegacyIndexName, names);
}

ErrorCode UnpackArticles(const LXFile& folder, const VellumJob& job, const LinkNames& names) {
  for (const VellumJobArticle& article : job.articles) {
    BROD_TRY(host::CheckCancelled());
    BROD_TRY(UnpackArticleInto(folder, article, names));
  }
  return kSuccess;
}

/// Assembles the publication in `folder`, a folder of the run's own, for `outputFolder`, whose
/// articles are their own copies.
ErrorCode AssembleInFolder(VellumJob& job, Form form, const LXFile& manifestFile,
                           const LXFile& folder, const LXFile& outputFolder) {
  BROD_TRY(ValidateVellumMetadata(job));
  BROD_TRY(PrepareOutputLocation(folder, manifestFile));
  ArticleCheckResult checked;
  BROD_TRY(ValidateArticles(job, checked));

  const LinkNames names = LinkNamesOf(job);

  // The property list describes the articles as the publication holds them: for packed ones, the
  // copies with their links rewritten, which are made first.
  const bool articlesStayPacked = form != Form::kDirectoryPackage;
  std::vector<LXFile> articleFiles;
  if (articlesStayPacked) {
    BROD_TRY(CheckFileNames(job, form, manifestFile, folder));
    BROD_TRY(CheckArticlesLeftAlone(job, outputFolder, names));
    BROD_TRY(CopyArticleFiles(folder, job.articles, names));
    articleFiles = ArticleCopiesIn(folder, job.articles);
  } else {
    for (const VellumJobArticle& article : job.articles) {
      articleFiles.push_back(article.packageFile);
    }
  }
  BROD_TRY(WriteMergedManifest(manifestFile, job, checked));
  BROD_TRY(CopyCoverImages(job.articles.front().packageFile, folder));
  if (form == Form::kDirectory) {
    BROD_TRY(ZipFoldersAsParts(folder, job.extraFolders, outputFolder));
  }
  BROD_TRY(WriteMergedPlist(manifestFile, job, articleFiles, folder));
  return articlesStayPacked ? kSuccess : UnpackArticles(folder, job, names);
}

ErrorCode AssembleAndPack(VellumJob& job, Form form, const LXFile& outputFile) {
  BROD_TRY(InputsOf(job, outputFile).CheckOutput(outputFile));
  const TemporaryPath folder = MakeUniqueTempFolder();
  const LXFile manifestFile = folder.Path() / kLegacyIndexName;
  BROD_TRY(AssembleInFolder(job, form, manifestFile, folder.Path(), folder.Path()));
  BROD_TRY(CopyFolderTrees(folder.Path(), job.extraFolders, outputFile));
  return ZipFolderToPackage(folder.Path(), outputFile, {.firstFile = manifestFile});
}

/// Hands the assembled files to `output`. An article that is its own copy comes from its place in
/// `outputFolder`, where it stays (see `FolderChange`).
ErrorCode AddAssembledFiles(const VellumJob& job, const LXFile& assembled,
                            const LXFile& outputFolder, PackagerOutput& output) {
  const auto files = host::ListRecursively(assembled);
  if (!files) return ErrorUtils::TWFailWithSubject(kCannotCopyFileErr, assembled.Path());
  for (const LXFile& file : *files) {
    if (file.IsFolder()) continue;
    const WideString path = Join(RelativePathUnder(assembled, file)->Components(), u"/");
    const LXFile inPlace = outputFolder / path;
    BROD_TRY(output.AddFile(IsArticleOf(job, inPlace) ? inPlace : file, path));
  }
  return kSuccess;
}

}  // namespace

ErrorCode BuildVellumJobPackage(VellumJob& job, const LXFile& outputFile) {
  return AssembleAndPack(job, Form::kPackage, outputFile);
}

ErrorCode BuildVellumJobDirectory(VellumJob& job, const LXFile& manifestFile,
                                  const LXFile& outputFolder) {
  BROD_TRY(CheckFolderOutputs(job, manifestFile, outputFolder));
  if (CheckOutputFolder(outputFolder) != kSuccess) return kCannotOpenOutputFolderErr;
  const auto manifestPath = RelativePathUnder(outputFolder, manifestFile);
  if (!manifestPath || !manifestPath->HasPath()) return kCannotWriteManifestErr;
  // Assembled whole first, the publication then takes its place as an article folder does.
  const TemporaryPath folder = MakeUniqueTempFolder();
  BROD_TRY(AssembleInFolder(job, Form::kDirectory, folder.Path() / *manifestPath, folder.Path(),
                            outputFolder));
  const RunInputs inputs = InputsOf(job, outputFolder);
  return WriteArticleFolder(outputFolder, inputs, {}, [&](PackagerOutput& output) {
    return AddAssembledFiles(job, folder.Path(), outputFolder, output);
  });
}

ErrorCode BuildVellumJobDirectoryPackage(VellumJob& job, const LXFile& outputFile) {
  return AssembleAndPack(job, Form::kDirectoryPackage, outputFile);
}

}  // namespace brod
