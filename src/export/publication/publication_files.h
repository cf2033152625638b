#pragma once

// The steps that bring a publication's files together in one folder. None undoes what it did
// before a failure.

#include "export/publication/article_ids.h"
#include "export/publication/vellum_job.h"

namespace brod {

/// Makes the folder and the manifest's folder, and checks that both can be written.
ErrorCode PrepareOutputLocation(const LXFile& outputFolder, const LXFile& manifestFile);

/// Extracts the article's first pages as "cover_v" and "cover_h", where they are PNG or JPEG.
ErrorCode CopyCoverImages(const LXFile& packageFile, const LXFile& targetFolder);
/// Every file that `CopyCoverImages` may write.
std::vector<LXFile> CoverFilesIn(const LXFile& targetFolder);

/// Copies each article into the folder under its name, with its links rewritten in the copy (see
/// `RewriteArticlePackage`). Can be cancelled before each article.
ErrorCode CopyArticleFiles(const LXFile& targetFolder,
                           const std::vector<VellumJobArticle>& articles, const LinkNames& names);
/// Where `CopyArticleFiles` puts each article.
std::vector<LXFile> ArticleCopiesIn(const LXFile& targetFolder,
                                    const std::vector<VellumJobArticle>& articles);

/// Copies each folder, under its name, without `targetFolder` and `leftOut` should it hold them.
/// No file is overwritten: a second claim to a path answers `kCannotCopyFileErr`.
ErrorCode CopyFolderTrees(const LXFile& targetFolder, const std::vector<LXFile>& folders,
                          const LXFile& leftOut);

/// Where `ZipFoldersAsParts` packs `folder`.
LXFile PartFileOf(const LXFile& folder, const LXFile& targetFolder);
/// Packs each folder into `targetFolder`, where the publication is assembled before its files take
/// their places in `outputFolder`; neither of these is packed into a folder that holds it.
ErrorCode ZipFoldersAsParts(const LXFile& targetFolder, const std::vector<LXFile>& folders,
                            const LXFile& outputFolder);

}  // namespace brod
