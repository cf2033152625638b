/*
 * Decides whether a job's articles can share one publication. Each article is read from its
 * package and folded into a running result, which starts with the job's orientation and whose
 * orientation and sizes can then only narrow. The result and the set of claimed IDs serve one
 * `ValidateArticles` call, which ends at the first failure.
 */
#include "export/publication/article_check.h"

#include <algorithm>
#include <set>

#include "export/metadata.h"
#include "export/publication/article_ids.h"
#include "export/publication/article_reader.h"
#include "host/error_utils.h"
#include "shared/error_codes.h"
#include "shared/file_names.h"

namespace brod {
namespace {

using enum OrientationCode;

bool Contains(const TargetDimensions& list, const TargetDimension& pair) {
  return std::ranges::find(list, pair) != list.end();
}

// An open or two-way result takes the article's orientation, while a fixed one accepts only the
// same or `kBoth`. So `kBoth` and then `kPortrait` give `kPortrait`, and a later `kLandscape` is a
// conflict.
ErrorCode NarrowOrientation(OrientationCode& running, OrientationCode article) {
  if (running == kOpen || running == kBoth) running = article;
  return article == running || article == kBoth ? kSuccess : kArticleOrientationConflictErr;
}

/// An ID names the article's folder in a package of unpacked articles, and must do so in every
/// form.
ErrorCode ClaimId(std::set<WideString>& taken, WideView id) {
  if (StripWhiteSpace(id).empty()) return kEmptyArticleIDErr;
  const WideString comparable = ComparableArticleId(id);
  if (id == u"." || id == u".." || HasInvalidChars(comparable)) return kIllegalContentStackIDErr;
  // The set holds comparable forms, so "News" and "news" are duplicates.
  return taken.insert(comparable).second ? kSuccess : kDuplicateContentStackIDErr;
}

ErrorCode NarrowDimensions(TargetDimensions& common, const TargetDimensions& article) {
  // Empty means that this is the first article, since an empty overlap ends the check with an
  // error. If 2048x1536 and 1024x768 are common so far, an article with only 1024x768 leaves just
  // that one.
  if (common.empty()) common = article;
  std::erase_if(common, [&](const TargetDimension& pair) { return !Contains(article, pair); });
  return common.empty() ? kNoCommonDimensionErr : kSuccess;
}

ErrorCode ApplySettings(const VellumJobSettings& settings, ArticleCheckResult& result) {
  // A job set to `kBoth` fails when one article is portrait only, because the result has then
  // narrowed to `kPortrait`.
  if (settings.orientation != kOpen && settings.orientation != result.orientation) {
    return kJobOrientationMismatchErr;
  }
  const auto isSupported = [&](const TargetDimension& pair) {
    return Contains(result.targetDimensions, pair) ||
           Contains(result.targetDimensions, pair.Ordered());
  };
  if (!std::ranges::all_of(settings.targetDimensions, isSupported)) {
    return kUnsupportedTargetDimensionErr;
  }
  // An empty list passes the check above and keeps the sizes that the articles share.
  if (!settings.targetDimensions.empty()) result.targetDimensions = settings.targetDimensions;
  return kSuccess;
}

ErrorCode CheckArticle(VellumJobArticle& article, std::set<WideString>& ids,
                       ArticleCheckResult& result) {
  // This comes first because it fills the article's fields that the steps below read.
  BROD_TRY(ReadArticleInfo(article));
  result.formatVersion = std::max(result.formatVersion, article.formatVersion);
  result.targetViewerVersion = std::max(result.targetViewerVersion, article.targetViewerVersion);
  BROD_TRY(NarrowOrientation(result.orientation, article.orientation));
  BROD_TRY(ClaimId(ids, article.contentStackID));
  return NarrowDimensions(result.targetDimensions, article.targetDimensions);
}

}  // namespace

ErrorCode ValidateVellumMetadata(const VellumJob& job) {
  if (!job.metadata) return kNoMetadataErr;
  if (job.metadata->GetText(metadata_key::kMagazineTitle).empty()) return kMissingMagazineTitleErr;
  if (job.metadata->GetText(metadata_key::kVellumNumber).empty()) return kMissingVellumNumberErr;
  return kSuccess;
}

ErrorCode ValidateArticles(VellumJob& job, ArticleCheckResult& result) {
  if (job.articles.empty()) return kInvalidJobErr;
  result = {.orientation = job.settings.orientation};
  std::set<WideString> ids;
  // A job may have many articles: the error names the one that fails.
  for (VellumJobArticle& article : job.articles) {
    const ErrorCode code = CheckArticle(article, ids, result);
    if (code != kSuccess) return ErrorUtils::TWFailWithSubject(code, article.packageFile.Path());
  }
  // The settings are compared last, once the result holds what all the articles have in common.
  return ApplySettings(job.settings, result);
}

}  // namespace brod
