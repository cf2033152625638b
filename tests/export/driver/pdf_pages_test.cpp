/*
 * Exports articles with PDF pages and checks the PDF files, the index and the overlays in the
 * package. Page builds the JSON, the export writes a package, and PdfPages unpacks a PDF from it
 * for measuring and rendering, or queries Article.xml through Renditions. Pages in the PDF keep
 * the document's own points, while the index declares sizes in article pixels, so many expected
 * numbers differ by the page scale. Several tests set the result beside that of a PNG export or an
 * older viewer.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "export/driver/export_driver.h"
#include "shared/export_options.h"
#include "support/article_test.h"
#include "support/overlay_labels.h"
#include "support/pdf_files.h"
#include "support/placeholders.h"
#include "support/xpath.h"

namespace {

using namespace test;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// All pages of one orientation share one PDF, and the index points to a single page with a suffix
// such as #2, counted from 1.
constexpr char kPagesPath[] = "StackResources/asset_P.pdf";
constexpr char kContentPath[] = "OverlayResources/PDFAssets/qlm_asset_pdf_0.pdf";
const brod::DictionaryEntry kPdf{u"AssetFormat", u"pdf"};
const brod::DictionaryEntry kScrolls{u"SmoothScrolling", u"always"};

// `more` is put in front of "spreads" as it stands, so text passed there must end with its own
// comma.
std::string Page(std::string_view size, std::string_view items, std::string_view more = {}) {
  return fmt::format(
      R"({{"version": 1, {} "spreads": [{{"pages": [{{"size": {}, "items": [{}]}}]}}]}})", more,
      size, items);
}

/// A blue frame of 200 x 100, through which red content with a green button scrolls.
const std::string kScrollableFrame =
    R"({"type": "frame", "name": "Table", "bounds": [0, 0, 200, 100], "fill": "#0000ff", )" +
    ScrollableFrameLabels() + R"(, "items": [{"type": "group", "items": [
      {"type": "frame", "bounds": [0, 0, 200, 150], "fill": "#ff0000"},
      {"type": "text", "bounds": [0, 0, 200, 50], "runs": [{"text": "Scrolls"}]},
      {"type": "button", "bounds": [0, 120, 20, 20], "normal": [{"type": "frame", "fill": "#00ff00"}],
       "down": [{"type": "frame"}], "actions": [{"do": "goToUrl", "url": "https://example.org/"}]}]}]})";

class PdfPages : public ArticleTest {
 protected:
  // Each call writes over the same unpacked.pdf. The tests finish with one PdfFile before they ask
  // for the next.
  PdfFile Pdf(const PackageItems& files, const char* path = kPagesPath) const {
    return PdfFile(Write(u"unpacked.pdf", ItemOf(files, path)));
  }
  // Looks only into Article.xml, so it suits packages of a single export and not those of a pair,
  // whose index is Vellum.xml.
  static std::vector<std::string> Renditions(const PackageItems& files, const char* role,
                                             const char* attribute) {
    return XPathAll(ItemOf(files, "Article.xml"),
                    fmt::format("//rendition[@role='{}']/@{}", role, attribute));
  }
};

TEST_F(PdfPages, AreNumberedByTheirPlaceInTheSpreadList) {
  IDocument& document = Open(R"({"version": 1, "spreads": [{"pages": [{"size": [30, 40]}]},
    {"pages": [{"size": [30, 40], "items": [{"type": "frame", "fill": "#ff0000"}]}]},
    {"pages": [{"size": [30, 40], "items": [{"type": "frame", "fill": "#0000ff"}]}]}]})");
  brod::ArticleExportOptions options;
  options.AssetFormat = brod::AssetFormat::kPdf;
  // Here the list is packed tight: the missing spread 7 and the repeated 2 take no page, so spread
  // 2 is page 1 and spread 1 is page 2. Page images differ in this, since there a missing spread
  // leaves a gap in the numbers. The index keeps document order, hence #2 before #1.
  options.Spreads = {2, 7, 2, 1};
  ASSERT_EQ(brod::ExportArticlePackage(&document, nullptr, Output(), options, nullptr, nullptr),
            kSuccess);
  const PackageItems files = ReadPackage(Output());
  EXPECT_THAT(Renditions(files, "content", "href"),
              ElementsAre("StackResources/asset_P.pdf#2", "StackResources/asset_P.pdf#1"));
  // The pages are 40 points high in the document, but the index gives the height on the article's
  // screen, 40 * 768 / 30 = 1024.
  EXPECT_THAT(Renditions(files, "content", "height"), ElementsAre("1024", "1024"));
  EXPECT_EQ(Pdf(files).Page(1).At(0, 0), kBlue);
  EXPECT_EQ(Pdf(files).Page(2).At(0, 0), kRed);
}

TEST_F(PdfPages, HoldPicturesAtTheResolutionTimesThePageScale) {
  Write(u"bay.jpg", JpegBytes(Photograph(600, 600)));
  IDocument& document = Open(
      Page("[384, 512]", R"({"type": "image", "file": "bay.jpg", "bounds": [0, 0, 144, 72]})"));
  const brod::DictionaryEntry resolution{u"ResolutionForPDFImages", 100};
  // The picture covers 144 x 72 points, or 2 x 1 inches, and the 384 point page is shown at twice
  // its size on a 768 pixel screen. At 100 pixels an inch that makes 2 * 100 * 2 = 400 by 200. The
  // 600 x 600 source has more than enough pixels, so the limit alone decides.
  EXPECT_EQ(Pdf(Export(document, {kPdf, resolution})).Images().at(0).description, "400x200 jpeg");
  // No resolution is given, and 432 = 2 * 108 * 2 shows that 108 pixels an inch is then used.
  // Tiling leaves the result to the same formula.
  EXPECT_EQ(Pdf(Export(document, {kPdf, kScrolls})).Images().at(0).description, "432x216 jpeg");
}

TEST_F(PdfPages, OfATallPageAreTilesThatJoinAndHaveAThumbnailEach) {
  // The two points below the third tile go to it, in the PDF and in the thumbnails.
  const PackageItems files = Export(Page("[384, 1538]", R"({"type": "frame", "fill": "#ff0000"},
      {"type": "frame", "bounds": [0, 500, 384, 30], "fill": "#0000ff"})"),
                                    {kPdf, kScrolls});
  const PdfFile pdf = Pdf(files);
  // At page scale 2 a tile of 1024 pixels is 512 points, and 1538 = 3 * 512 + 2. The two points
  // left over do not make a fourth tile but lengthen the third to 514.
  EXPECT_THAT(pdf.PageSizes(), ElementsAre("384x512", "384x512", "384x514"));
  // The blue band runs from 500 to 530 across the cut at 512: 12 rows end the first tile and 18
  // begin the second. Comparing all pixels shows that no row is lost or repeated at the join.
  EXPECT_TRUE(pdf.Page(1).pixels == Picture(384, 512, kRed).Fill(0, 500, 384, 12, kBlue).pixels);
  EXPECT_TRUE(pdf.Page(2).pixels == Picture(384, 512, kRed).Fill(0, 0, 384, 18, kBlue).pixels);
  EXPECT_EQ(pdf.Page(3).Count(kRed), 384 * 514);
  EXPECT_THAT(Renditions(files, "content", "height"), ElementsAre("1024", "1024", "1028"));
  EXPECT_EQ(Renditions(files, "content", "href").back(), "StackResources/asset_P.pdf#3");
  EXPECT_EQ(Renditions(files, "thumbnail", "href").back(), "StackResources/thumb_P1_2.png");
  // The third tile is 1028 article pixels high, and a quarter of that is 257.
  EXPECT_EQ(DecodeImage(ItemOf(files, "StackResources/thumb_P1_2.png")).height, 257);
}

TEST_F(PdfPages, HaveScrubbersButNoThumbnailsWhenTheConfigurationSaysSo) {
  Write(AppFolder() / u"Bundler.config", "includeRasterPreviewForPDFAssets: false\n");
  // A pair is exported because a single article has no scrubbers that could show what the setting
  // leaves alone.
  const auto paths = PathsOf(ExportPair(OnePage(""), "", {kPdf}));
  EXPECT_THAT(paths, Contains("StackResources/scrubber_P1.png"));
  EXPECT_THAT(paths, Not(Contains(HasSubstr("thumb_"))));
}

TEST_F(PdfPages, LeaveOutWhatThePageImagesLeaveOut) {
  Write(u"film.mp4", "film");
  Write(u"film.swf", Placeholder(R"(<fpo type="video" id="film"><url>film.mp4</url></fpo>)"));
  Write(u"show.swf", Placeholder(R"(<fpo type="slideshow" id="show"/>)"));
  // The white frame at the back gives the PDF page an opaque ground. Unpainted parts of a PDF page
  // come out clear while a page image has them white, so without it the two pictures could not be
  // equal.
  IDocument& document =
      Open(OnePage(R"({"type": "frame", "fill": "#ffffff"},)" + kScrollableFrame + R"(,
    {"type": "frame", "bounds": [300, 0, 50, 50], "items": [{"type": "image", "file": "film.swf"}]},
    {"type": "frame", "bounds": [400, 0, 50, 50], "items": [{"type": "image", "file": "show.swf"}]},
    {"type": "multiState", "id": "gallery", "name": "Gallery", "bounds": [0, 300, 50, 50], "states": [
      {"items": [{"type": "frame", "fill": "#00ff00"}]}, {"items": [{"type": "frame", "fill": "#ff0000"}]}]},
    {"type": "button", "bounds": [100, 300, 50, 50], "normal": [{"type": "frame", "fill": "#00ff00"}],
     "actions": [{"do": "nextState", "target": "gallery"}]})"));
  const PackageItems asPng = Export(document);
  const PackageItems asPdf = Export(document, {kPdf});
  const Picture page = Pdf(asPdf).Page();
  EXPECT_TRUE(page.pixels == DecodeImage(ItemOf(asPng, "StackResources/asset_P1.png")).pixels);
  // Apart from the scrollable frame, the page holds four items of 50 x 50. The count takes off the
  // area of just one of them, so the other three leave only white behind.
  EXPECT_EQ(page.Count(kWhite), 768 * 1024 - 200 * 100 - 50 * 50);

  const auto overlays = [](const PackageItems& files) {
    // Overlays nested in another are left out, so the count of five stands for the items in front
    // of the white frame: the table, the two placed files, the gallery and the button.
    return XPathAll(ItemOf(files, "Overlays.xml"), "//overlay[not(ancestor::overlay)]/@id");
  };
  EXPECT_EQ(overlays(asPdf), overlays(asPng));
  EXPECT_EQ(overlays(asPdf).size(), 5);
}

TEST_F(PdfPages, ShowScrollableLayerContentInNoTile) {
  IDocument& document = Open(
      Page("[768, 2048]", R"(
    {"type": "frame", "name": "Table", "bounds": [0, 900, 200, 100], "fill": "#0000ff"},
    {"type": "frame", "name": "Table", "bounds": [0, 1100, 200, 300], "fill": "#ff0000",
     "layer": "Scrollable Content"})",
           R"("layers": [{"name": "Page"}, {"name": "Scrollable Content", "visible": false}],)"));
  // The text is saved beforehand because the export works on the open document, whose hidden layer
  // must be as it was afterwards, with no mark of a change.
  const std::string before = SavedText(document);
  const PackageItems files = Export(document, {kPdf, kScrolls});
  EXPECT_EQ(Pdf(files).Page(1).Count(kBlue), 200 * 100);
  // The red frame at 1100 would fall into the second tile, which covers 1024 to 2048. As
  // scrollable content it is not drawn there, and the tile stays entirely clear.
  EXPECT_EQ(Pdf(files).Page(2).Count(kClear), 768 * 1024);
  EXPECT_EQ(SavedText(document), before);
  EXPECT_FALSE(document.IsModified());
}

TEST_F(PdfPages, ComeWithScrollingContentAsPdfTilesForViewersThatShowThem) {
  IDocument& document = Open(OnePage(kScrollableFrame));
  const PackageItems files = Export(document, {kPdf});
  const PdfFile content = Pdf(files, kContentPath);
  // Content 150 high scrolls through a frame 100 high, so it is cut at the frame's height into
  // tiles of 100 and 50.
  EXPECT_THAT(content.PageSizes(), ElementsAre("200x100", "200x50"));
  EXPECT_THAT(content.Text(), HasSubstr("Scrolls"));
  // The green button, at 120 to 140, lies within this second tile, yet every pixel is red.
  EXPECT_EQ(content.Page(2).Count(kRed), 200 * 50) << "the button is an overlay of its own";
  const std::string overlays = ItemOf(files, "Overlays.xml");
  EXPECT_THAT(XPathAll(overlays, "//overlayAsset[@type='pdf']"),
              ElementsAre(kContentPath + std::string("#1"), kContentPath + std::string("#2")));
  EXPECT_THAT(XPathAll(overlays, "//pdfThumbnail/@height"), ElementsAre("34", "17"));

  // For this viewer version the pages themselves remain PDF, as they do not scroll, but the
  // scrolling content is no longer packed as PDF.
  const auto oldest = ExportPair(&document, nullptr, {kPdf, {u"TargetViewerVersion", u"22.0.0"}});
  EXPECT_THAT(PathsOf(oldest), Contains(kPagesPath));
  EXPECT_THAT(PathsOf(oldest), Not(Contains(HasSubstr("PDFAssets"))));
}

TEST_F(PdfPages, OfAPairComeWithEveryStateOfBothOrientationsInAPdfOfItsOwn) {
  const auto gallery = [](const char* first, const char* second) {
    return fmt::format(
        R"({{"type": "multiState", "name": "Gallery", "bounds": [9, 9, 50, 40], {}, "states": [
          {{"items": [{{"type": "frame", "fill": "{}"}}]}},
          {{"items": [{{"type": "frame", "fill": "{}"}}]}}]}})",
        OverlayLabels(
            {{"Type", "Slideshow"}, {"SwipeEnabled", "true"}, {"ContainerAssetFormat", "pdf"}}),
        first, second);
  };
  const PackageItems files = ExportPair(OnePage(gallery("#ff0000", "#00ff00")),
                                        Page("[1024, 768]", gallery("#0000ff", "#000000")), {kPdf});
  EXPECT_THAT(Pdf(files, "StackResources/asset_L.pdf").PageSizes(), ElementsAre("1024x768"));
  // One count runs through both orientations, portrait first: its two states are files 0 and 1,
  // and the landscape states go on with 2 and 3 instead of starting again and overwriting them.
  int number = 0;
  for (const Rgba color : {kRed, kGreen, kBlue, kBlack}) {
    const auto path = fmt::format("OverlayResources/PDFAssets/qlm_asset_pdf_{}.pdf", number++);
    EXPECT_EQ(Pdf(files, path.c_str()).Page().Count(color), 50 * 40) << path;
  }
}

TEST_F(PdfPages, AreNotMadeOfFacingPagesOrOfPagesWithoutArea) {
  const auto code = [&](std::string_view json, const Entries& options) {
    return TryExport(Open(json), options);
  };
  EXPECT_EQ(code(R"({"version": 1, "spreads": [{"pages": [{"size": [3, 4]}, {"size": [3, 4]}]}]})",
                 {kPdf}),
            brod::kMultiPageSpreadErr);
  // The first size has no width at all. The second has an area, but fitting 0.0001 to 768 enlarges
  // it 7.68 million times, which makes its height unusable.
  for (const char* size : {"[0, 1024]", "[0.0001, 1000000]"}) {
    EXPECT_EQ(code(Page(size, ""), {kPdf, kScrolls}), brod::kInvalidArgumentErr) << size;
  }
}

}  // namespace
