/*
 * Runs the metadata and article checks on the fixture's shared job_ and compares the code each
 * returns. The first two tests provoke refusals, while the last reads back the orientation, size
 * and versions that a set of compatible articles agrees on.
 */
#include "export/publication/article_check.h"

#include "export/publication/publication_test.h"

namespace brod {
namespace {

using ArticleCheckTest = PublicationTest;
using enum OrientationCode;

TEST_F(ArticleCheckTest, NeedsATitleAndANumber) {
  metadata_.SetValue(metadata_key::kVellumNumber, u"");
  EXPECT_EQ(ValidateVellumMetadata(job_), kMissingVellumNumberErr);
  // The number is still empty here, so this also fixes the order of the checks: a missing title is
  // reported ahead of a missing number.
  metadata_.SetValue(metadata_key::kMagazineTitle, u"");
  EXPECT_EQ(ValidateVellumMetadata(job_), kMissingMagazineTitleErr);
  EXPECT_EQ(ValidateVellumMetadata({}), kNoMetadataErr);
}

TEST_F(ArticleCheckTest, RefusesArticlesThatDoNotFitTogether) {
  const SmallArticle portrait{.id = "p", .orientation = "portrait"};
  const SmallArticle landscape{.id = "l", .orientation = "landscape"};
  // Ids count as duplicates when they differ only in case or in Unicode composition: U+00E9 equals
  // e followed by U+0301. A lone space counts as an empty id, and backslashes in item paths are
  // refused even below StackResources.
  const std::tuple<VellumJobSettings, std::vector<SmallArticle>, ErrorCode> cases[] = {
      {{}, {}, kInvalidJobErr},
      {{.orientation = kOpen}, {portrait, landscape}, kArticleOrientationConflictErr},
      {{.orientation = kPortrait}, {landscape}, kArticleOrientationConflictErr},
      {{.orientation = kBoth}, {portrait}, kJobOrientationMismatchErr},
      {{}, {{.id = "Küste"}, {.id = "KÜSTE"}}, kDuplicateContentStackIDErr},
      {{}, {{.id = "Caf\u00E9"}, {.id = "Cafe\u0301"}}, kDuplicateContentStackIDErr},
      {{}, {{.id = "../a"}}, kIllegalContentStackIDErr},
      {{}, {{.id = ".."}}, kIllegalContentStackIDErr},
      {{}, {{.id = "."}}, kIllegalContentStackIDErr},
      {{}, {{.id = ""}}, kEmptyArticleIDErr},
      {{}, {{.id = " "}}, kEmptyArticleIDErr},
      {{}, {{.files = {{"..\\..\\escaped.txt", ""}}}}, kPackageItemError},
      {{}, {{.files = {{"StackResources\\bs.txt", ""}}}}, kPackageItemError},
      {{}, {{.files = {{"../escaped.txt", ""}}}}, kPackageItemError},
      {{}, {{.id = "a"}, {.id = "b", .dimensions = {{2048, 1536}}}}, kNoCommonDimensionErr},
      {{.targetDimensions = {{1024, 600}}}, {{.id = "a"}}, kUnsupportedTargetDimensionErr},
  };
  for (const auto& [settings, articles, code] : cases) {
    // Replacing the whole job drops the articles of the row before, so this has to come before
    // Add.
    job_ = {.settings = settings};
    for (const SmallArticle& article : articles) Add(article);
    ArticleCheckResult result;
    EXPECT_EQ(ValidateArticles(job_, result), code);
  }
}

TEST_F(ArticleCheckTest, SettlesOnWhatAllArticlesSupport) {
  job_.settings.orientation = kOpen;
  Add({.id = "a",
       .versions = "version='2.3.0' targetViewer='26.0.0'",
       .dimensions = {{1024, 768}, {2048, 1536}}});
  Add({.id = "b", .orientation = "portrait", .dimensions = {{2048, 1536}}});
  // Sizes are matched whatever their order: b supports only 2048x1536, which a and c list too, so
  // 1024x768 drops out.
  Add({.id = "c", .versions = "version='2.0.0'", .dimensions = {{2048, 1536}, {1024, 768}}});

  ArticleCheckResult result;
  ASSERT_EQ(ValidateArticles(job_, result), kSuccess);
  EXPECT_EQ(result.orientation, kPortrait);
  EXPECT_THAT(result.targetDimensions, testing::ElementsAre(TargetDimension{2048, 1536}));
  EXPECT_EQ(result.formatVersion, kFormatVersion24);
  EXPECT_EQ(result.targetViewerVersion, kNewestLegacyViewerVersion);
}

}  // namespace
}  // namespace brod
