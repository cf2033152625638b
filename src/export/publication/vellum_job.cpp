/*
 * Fills a `VellumJob` with articles and folders that are checked to exist before they are added.
 * An exported article is first written to a temporary file and then takes the same way in as a
 * finished one.
 */
#include "export/publication/vellum_job.h"

#include <algorithm>

#include "shared/error_codes.h"
#include "shared/zip_utilities.h"

namespace brod {

WideView OrientationWord(OrientationCode orientation) {
  if (orientation == OrientationCode::kPortrait) return u"portrait";
  return orientation == OrientationCode::kLandscape ? u"landscape" : u"always";
}

TargetDimension TargetDimension::Ordered() const {
  // 768 by 1024 becomes 1024 by 768, so two ordered sizes compare equal whichever way the screen
  // was held.
  return {std::max(wide, narrow), std::min(wide, narrow)};
}

ErrorCode AppendVellumJobArticle(VellumJob& job, const LXFile& packageFile) {
  if (!packageFile.Exists()) return kArticleNotFoundErr;
  job.articles.push_back({.packageFile = packageFile});
  return kSuccess;
}

ErrorCode AppendVellumJobFolder(VellumJob& job, const LXFile& folder) {
  if (!folder.Exists()) return kFolderNotFoundErr;
  if (!folder.IsFolder()) return kNotAFolderErr;
  // The last component names the folder's copy, which must stay inside the publication.
  const bool hasName = folder.Name() != u"." && folder.Name() != u"..";
  job.extraFolders.push_back(hasName ? folder : folder.Canonical());
  return kSuccess;
}

ErrorCode ExportArticleIntoVellumJob(VellumJob& job,
                                     const std::function<ErrorCode(const LXFile&)>& exportArticle) {
  TemporaryPath file = MakeTempVellumFile();
  if (!file) return kCannotCreateTemporaryFileErr;
  BROD_TRY(exportArticle(file.Path()));
  BROD_TRY(AppendVellumJobArticle(job, file.Path()));
  // Each return above leaves the file temporary. From here the job holds its path, so it must
  // outlast this function.
  file.Keep();
  return kSuccess;
}

}  // namespace brod
