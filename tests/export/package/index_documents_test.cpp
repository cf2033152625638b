/*
 * Exports small articles and compares the index document inside the finished package with literal
 * markup. Package() runs the whole export and reads the files back, so an expectation here depends
 * on the packager as much as on the index itself. Fixture state survives between calls: a test
 * changes the context and packages again to see what that one change does. The target viewer
 * decides whether the index is Article.xml or the older Vellum.xml, and the tests cover both.
 */
#include "export/package/packager_fixture.h"
#include "export/package/plug_in_version_helper.h"
#include "shared/bundler_configuration.h"
#include "shared/plug_in_id.h"

namespace test {
namespace {

using namespace brod;
using testing::ElementsAre;

using IndexDocumentTest = PackagerTest;

TEST_F(IndexDocumentTest, AnArticleIndexListsPagesWithTheirThumbnails) {
  // AddPage() supplies a scrubber too, but for viewer 35 neither the index nor the package is
  // expected to have it.
  AddPage(u"p1", Orientation::kLandscape);
  context_.orientationMode = OrientationMode::kLandscapeOnly;
  context_.smoothScrolling = SmoothScrolling::kLandscape;
  context_.metadata.SetBoolean(u"hasVideo", true);
  // This image is set and then expected nowhere: at viewer 35 the package has no toc.png. The same
  // setting at viewer 32 gives a toc element.
  context_.tocImageFile = Image(u"toc.png");
  FilesByPath files = Package();

  EXPECT_THAT(KeysOf(files), ElementsAre("Article.xml", "StackResources/p1.png",
                                         "StackResources/p1_t.png", "manifest.xml"));
  EXPECT_EQ(XPathMarkup(files["Article.xml"], "/*"),
            "<article version='3.0.0' targetViewer='35.0.0' lastUpdated='2014-03-07T09:05:02Z'"
            " orientation='landscape' smoothScrolling='true' hasAudio='false' hasVideo='true'"
            " hasSlideshow='false' alwaysDisplayOverlays='false' layout='vertical' width='1024'"
            " height='768'><content><page>"
            "<rendition type='raster' href='StackResources/p1.png' includesOverlays='false'"
            " width='24' height='32' role='content'/>"
            "<rendition type='raster' href='StackResources/p1_t.png' includesOverlays='false'"
            " width='6' height='8' role='thumbnail'/></page></content></article>");

  // With no article size the page's own 24 x 32 is used. The article is landscape, so the longer
  // side becomes the width: 32 by 24.
  context_.articleSize = {};
  EXPECT_THAT(XPathAll(Package()["Article.xml"], "/*/@width | /*/@height"),
              ElementsAre("32", "24"));
}

TEST_F(IndexDocumentTest, ALegacyIndexIsAPublicationOfOneArticle) {
  TargetViewer(32);
  // The colon cannot stay in the packaged name, and the page index is appended as a fragment:
  // a:b.pdf with index 3 becomes a_b.pdf#3.
  const AssetRendition page{Write(u"a:b.pdf", "%PDF"), AssetType::kPdf, {768, 1024}, true, 3};
  ASSERT_EQ(context_.AddAsset({.main = page}), kSuccess);
  context_.tocImageFile = Image(u"toc.png");
  context_.isFlattened = true;
  context_.metadata.SetTitle(u"Ebb & flow");
  context_.metadata.SetValue(u"intent", u"read");
  context_.metadata.SetBoolean(u"isAdvertisement", true);

  EXPECT_EQ(
      XPathMarkup(Package()["Vellum.xml"], "/*"),
      "<vellum version='2.4.0' targetViewer='32.0.0' lastUpdated='2014-03-07T09:05:02Z' id='tides'"
      " orientation='always'><metadata><description>Canned Description</description>"
      "<magazineTitle>Canned Magazine Title</magazineTitle><vellumNumber>12345</vellumNumber>"
      "</metadata><targetDimensions><targetDimension wideDimension='1024' narrowDimension='768'/>"
      "</targetDimensions><contentStacks><contentStack lastUpdated='2014-03-07T09:05:02Z'"
      " id='tides' smoothScrolling='never' layout='horizontal' subvellum='out.article'"
      " alwaysDisplayOverlays='false' orientation='always'><content>"
      "<previews><toc>StackResources/toc.png</toc></previews><regions><region>"
      "<portraitBounds><rectangle x='0' y='0' width='768' height='1024'/></portraitBounds>"
      "<metadata lastUpdated='2014-03-07T09:05:02Z'><title>Ebb &amp; flow</title>"
      "<isAdvertisement>true</isAdvertisement><hideFromTOC>true</hideFromTOC>"
      "<hasAudio>false</hasAudio><hasVideo>false</hasVideo><hasSlideshow>false</hasSlideshow>"
      "<intents>read</intents></metadata></region></regions><assets><asset landscape='false'>"
      "<assetRendition type='pdf' source='StackResources/a_b.pdf#3' includesOverlays='true'"
      " width='768' height='1024' role='content'/></asset></assets>"
      "</content></contentStack></contentStacks></vellum>");

  TargetViewer(20);
  Write(AppFolder() / u"Bundler.config", "GenerateVersion16Manifest: true\n");
  // Must follow the write above, so that the next export meets the new setting and not a
  // configuration kept from the export before.
  BundlerConfigurationFile::Forget();
  const std::string oldest = Package()["Vellum.xml"];
  // The intent is still set in the metadata, so a count of 0 shows that the oldest format leaves
  // it out.
  EXPECT_EQ(XPath(oldest, "count(//@targetViewer | //intents)"), "0");
  EXPECT_EQ(XPath(oldest, "/*/sections/section[contentStacks]/@name"), "AllArticles");
}

TEST_F(IndexDocumentTest, AWebArticleKeepsItsFoldersAtTheTop) {
  TargetViewer(32);
  // Files below the work folder keep their path relative to it, without StackResources in front:
  // generated/text/a;1.html becomes text/a_1.html.
  Asset page{.main = {Write(u"generated/text/a;1.html", "<p>"), AssetType::kWeb}};
  page.main.pagination = Pagination::kWsdk;
  page.thumbnail = {Image(u"generated/art/small.png"), AssetType::kRaster};
  // Nothing writes this file. The export still succeeds, and the scrubber is missing from both the
  // package and the index.
  page.scrubber = {Path(u"generated/missing.png"), AssetType::kRaster};
  ASSERT_EQ(context_.AddAsset(page), kSuccess);
  context_.assetDependencies = {{Write(u"style.css", "p {}"), KPath(u"css/style.css")}};
  FilesByPath files = Package();
  const std::string& index = files["Vellum.xml"];

  EXPECT_THAT(KeysOf(files),
              ElementsAre("Vellum.xml", "art/small.png", "css/style.css", "text/a_1.html"));
  EXPECT_THAT(XPathAll(index, "//@source"), ElementsAre("text/a_1.html", "art/small.png"));
  // XPath returns a union in document order, not in the order of its branches, so a new element or
  // attribute that matches may land between these values.
  EXPECT_THAT(XPathAll(index, "/*/@version | //isTrustedContent | //@*[contains(name(), 'pagin')]"),
              ElementsAre("200.1.0", "false", "true", "wsdk"));
}

TEST_F(IndexDocumentTest, CommentsNameThePlugInsThatTookPart) {
  job_.providerPluginIDs = {PluginID{0xBEEF00}, kBroadsheetPluginID, PluginID{0xA0}};
  // Without an overlay the package would have no Overlays.xml for the loop below to look at.
  Describe(u"Hyperlink", u"more", {{u"URL", u"https://example.org/"}});
  FilesByPath files = Package();

  for (const char* document : {"Article.xml", "Overlays.xml"}) {
    // The providers come out in ascending order of ID, 0xa0 before 0xbeef00 although given the
    // other way round, and Broadsheet's own ID is not among them.
    EXPECT_THAT(files[document],
                testing::ContainsRegex(
                    "<!-- Generated by Orvex QLM plug-in for Windows version [0-9.]+, [0-9.]+, 209 "
                    "\\(Providers: Unknown plug-in: 0xa0; Unknown plug-in: 0xbeef00\\) -->"));
  }
  auto& helper = brod_package::GetPlugInVersionHelper();
  EXPECT_EQ(helper.Describe(kBroadsheetPluginID), u" Generated by Orvex QLM plug-in ");
  EXPECT_EQ(helper.Describe(PluginID{}), u"");
}

}  // namespace
}  // namespace test
