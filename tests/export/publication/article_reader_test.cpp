/*
 * Feeds small index documents and HTML pages to the article readers and checks the code or value
 * each one gives. Stacks and Index build an index that is valid by default, so a row can spoil one
 * part and the result can be traced to it. Some tests pack the index and read it through
 * ReadArticleInfo, while the test of sizes and covers parses a document and hands it over
 * directly.
 */
#include "export/publication/article_reader.h"

#include "export/publication/html_pagination.h"
#include "export/publication/publication_test.h"
#include "shared/xml_reading.h"

namespace brod {
namespace {

using ArticleReaderTest = test::HostTest;
using testing::ElementsAre;

// The attributes go into the start tag as they are, so a caller leaves out an id or an orientation
// simply by not writing it.
std::string Stacks(std::string_view attributes, std::string_view content = {}) {
  return fmt::format(
      "<contentStacks><contentStack {}><content>{}</content></contentStack></contentStacks>",
      attributes, content);
}

// The index has one size, 1024x768, ahead of the body. An empty version gives a root without that
// attribute.
std::string Index(std::string_view body, std::string_view version = "version='2.0.0'") {
  return fmt::format(
      "<vellum {}><targetDimensions>"
      "<targetDimension wideDimension='1024' narrowDimension='768'/>"
      "</targetDimensions>{}</vellum>",
      version, body);
}

TEST_F(ArticleReaderTest, SaysWhatIsWrongWithAnIndex) {
  const std::string stacks = Stacks("id='a' orientation='portrait'");
  // A version that is absent and one that can't be read give different codes. An empty sections
  // element makes the index invalid even though a usable contentStacks follows it.
  const std::pair<std::string, ErrorCode> cases[] = {
      {Index(stacks), kSuccess},
      {Index("<sections><section>" + stacks + "</section></sections>"), kSuccess},
      {Index("<sections/>" + stacks), kInvalidArticleIndexErr},
      {"<vellum", kInvalidArticleIndexErr},
      {Index(stacks, ""), kInvalidArticleIndexErr},
      {Index(stacks, "version='two'"), kInvalidVersionErr},
      {Index(Stacks("id='a'")), kInvalidArticleIndexErr},
      {Index(Stacks("orientation='portrait'")), kMissingContentStackIDErr},
      {"<vellum version='2.0.0'>" + stacks + "</vellum>", kArticleWithoutDimensionsErr},
  };
  for (const auto& [index, code] : cases) {
    VellumJobArticle article{test::WritePackage(Path(u"a"), {{"Vellum.xml", index}})};
    EXPECT_EQ(ReadArticleInfo(article), code) << index;
  }
  // The index is one that passes above, so the refusal comes from its name, Article.xml in place
  // of Vellum.xml.
  const LXFile newer = test::WritePackage(Path(u"a"), {{"Article.xml", Index(stacks)}});
  EXPECT_EQ(OpenPackageManifest(newer).code, kInvalidArticleIndexErr);
}

// A viewer's reader refuses entities; and a node takes far more memory than the bytes it needs.
TEST_F(ArticleReaderTest, RefusesAnIndexThatDeclaresEntitiesOrHoldsTooManyNodesForItsSize) {
  const std::string stacks = Stacks("id='a' orientation='portrait'");
  const std::string prolog = "<?xml version='1.0'?>";
  // Puts the subset into the document type and the description into the metadata, so a row can
  // declare an entity and use it in one call.
  const auto withDoctype = [&](std::string_view subset, std::string_view description) {
    return prolog + "<!DOCTYPE vellum [" + std::string(subset) + "]>" +
           Index("<metadata><description>" + std::string(description) +
                 "</description></metadata>" + stacks);
  };
  // Each level refers once to the level below and adds an x, so e9 stands for just lol and nine x,
  // 12 characters. The refusal therefore can't depend on a huge expansion.
  std::string nested = "<!ENTITY e0 'lol'>";
  for (int level = 1; level < 10; ++level) {
    nested += fmt::format("<!ENTITY e{} '{}'>", level, fmt::format("&e{};", level - 1) + "x");
  }
  std::string repeated;
  for (int use = 0; use < 50'000; ++use) repeated += "&e;";
  // One node for every four bytes.
  const std::size_t size = std::size_t{1} << 20;
  // At four bytes each, 1 MiB holds 262,144 elements.
  std::string elements;
  while (elements.size() < size) elements += "<a/>";
  // A document type alone is accepted, even one naming an external file; declaring an entity is
  // not. The last three rows separate nodes from bytes: 1 MiB of elements is refused, while 1 MiB
  // of plain text passes, as does an eighth of the elements, 32,768 of them.
  const std::pair<std::string, ErrorCode> cases[] = {
      {withDoctype("", "plain"), kSuccess},
      {prolog + "<!DOCTYPE vellum SYSTEM 'vellum.dtd'>" + Index(stacks), kSuccess},
      {withDoctype("<!ENTITY x SYSTEM '/etc/passwd'>", "&x;"), kInvalidArticleIndexErr},
      {withDoctype(nested, "&e9;"), kInvalidArticleIndexErr},
      {withDoctype("<!ENTITY e 'x'>", repeated), kInvalidArticleIndexErr},
      {Index("<metadata>" + elements + "</metadata>" + stacks), kInvalidArticleIndexErr},
      {Index("<metadata>" + std::string(size, 'x') + "</metadata>" + stacks), kSuccess},
      {Index("<metadata>" + elements.substr(0, size / 8) + "</metadata>" + stacks), kSuccess},
  };
  for (const auto& [index, code] : cases) {
    VellumJobArticle article{test::WritePackage(Path(u"a"), {{"Vellum.xml", index}})};
    // Some of these indexes are over a megabyte long, so a failure message shows just the start.
    EXPECT_EQ(ReadArticleInfo(article), code) << index.substr(0, 120);
  }
}

TEST_F(ArticleReaderTest, TakesAnUnstatedOrientationFromTheFirstRegion) {
  // The stack states no orientation, so the bounds of its region decide. A region with neither
  // kind of bounds counts as landscape, whereas a stack with no region at all is refused in the
  // test of faulty indexes.
  const std::pair<std::string, OrientationCode> cases[] = {
      {"<portraitBounds/><landscapeBounds/>", OrientationCode::kBoth},
      {"<portraitBounds/>", OrientationCode::kPortrait},
      {"<landscapeBounds/>", OrientationCode::kLandscape},
      {"", OrientationCode::kLandscape},
  };
  for (const auto& [bounds, orientation] : cases) {
    const std::string index =
        Index(Stacks("id='a'", "<regions><region>" + bounds + "</region></regions>"));
    VellumJobArticle article{test::WritePackage(Path(u"a"), {{"Vellum.xml", index}})};
    EXPECT_EQ(ReadArticleInfo(article), kSuccess);
    EXPECT_EQ(article.orientation, orientation) << bounds;
  }
}

TEST_F(ArticleReaderTest, FindsSizesAndCoversAmongTheRenditions) {
  // The portrait cover is first.png: the first asset doesn't say landscape='false', the second has
  // no source, the thumbnail has another role, and second.png comes too late.
  const std::string stacks = Stacks("", R"(<assets>
    <asset><assetRendition role='content' source='unsorted.png'/></asset>
    <asset landscape='false'><assetRendition role='content'/></asset>
    <asset landscape='false'><assetRendition role='thumbnail' source='t.png' width='1' height='2'/>
      <assetRendition role='content' source='first.png' width='768' height='1024'/></asset>
    <asset landscape='false'><assetRendition role='content' source='second.png'/></asset></assets>)");
  const auto withSize = [&](std::string_view wide) {
    return *ParseXmlBuffer(
        fmt::format("<v><targetDimensions><targetDimension wideDimension='{}' "
                    "narrowDimension='x'/></targetDimensions>{}</v>",
                    wide, stacks));
  };
  // The narrow size is always x, which reads as 0. A wide size of 600 is kept beside it, but a
  // wide size of 0 makes the whole entry give way to 1024x768.
  EXPECT_THAT(ReadArticleDimensions(withSize("600")), ElementsAre(TargetDimension{600, 0}));
  EXPECT_THAT(ReadArticleDimensions(withSize("0")), ElementsAre(TargetDimension{1024, 768}));
  EXPECT_EQ(FindCoverSources(withSize("0")).portrait, u"first.png");
  // An asset without a landscape attribute is not taken as a landscape cover either, so the source
  // stays empty.
  EXPECT_EQ(FindCoverSources(withSize("0")).landscape, u"");
}

TEST_F(ArticleReaderTest, ReadsThePaginationOfAnHtmlArticle) {
  // The content lands inside a quoted attribute, so a row can close the quote and add markup of
  // its own. No value means the page doesn't say, which differs from no. The last row leaves its
  // meta element open, so the page is not well-formed XML and gives no answer despite its yes.
  const std::pair<std::string, std::optional<bool>> cases[] = {
      {"a=1, pagination =\tyes ;b=2", true},
      {"pagination=no", false},
      {"pagination yes", std::nullopt},
      {"pagination='/><meta name='orvex-presentation' content='pagination=yes", true},
      {"'/><meta name='other' content='pagination=yes", std::nullopt},
      {"pagination=yes'><br a='", std::nullopt},
  };
  for (const auto& [content, paginated] : cases) {
    const LXFile file = Write(u"a.html", "<html><head><meta name='orvex-presentation' content='" +
                                             content + "'/></head></html>");
    EXPECT_EQ(IsPaginatedHtml(file), paginated) << content;
  }
}

}  // namespace
}  // namespace brod
