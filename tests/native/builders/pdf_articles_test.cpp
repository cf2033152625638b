// What overlays have only when the pages are PDF: content as PDF, and high-resolution variants.

#include "builder_test.h"

namespace test {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;
using testing::StartsWith;

// Passing these entries to an export turns on PDF articles; leaving them out, as one export below
// does, gives the default format.
const Entries kPdf = {{u"AssetFormat", u"pdf"}};
const std::string kImages = "//overlay[@type='image']";

// Bounds are x, y, width and height. The blue frame covers the top 60 of the red one's 150, so a
// window 60 high shows nothing but blue at first and nothing but red further down.
const std::string kBlueOverRed = R"({"type": "frame", "fill": "#ff0000", "bounds": [30, 0, 90, 150],
  "items": [{"type": "frame", "fill": "#0000ff", "bounds": [30, 0, 90, 60]}]})";

/// A scrollable frame of 90 x 60.
std::string Scroller(const std::string& content, const std::string& format = {}) {
  // An empty format leaves the choice to the exporter, which picks PDF for a scroller.
  return R"({"type": "frame", "bounds": [30, 0, 90, 60], "labels": {"@Type": "WebView",
    "@WebViewOverlayContainer": "true", "@ContainerAssetFormat": ")" +
         format + R"("}, "items": [)" + content + "]}";
}

// The single state holds content as large as the slideshow itself, so one state makes one PDF
// page. Unlike a scroller, a slideshow with an empty format stays a raster.
std::string Slideshow(const std::string& format) {
  return R"({"type": "multiState", "bounds": [30, 0, 90, 150],
    "labels": {"@SwipeEnabled": "true", "@ContainerAssetFormat": ")" +
         format + R"("}, "states": [{"items": [)" + kBlueOverRed + "]}]}";
}

using PdfArticlesTest = BuilderTest;

TEST_F(PdfArticlesTest, ScrolledContentIsAPdfPageAndAThumbnailForEachTile) {
  ExportItems(Scroller(kBlueOverRed),
              {{u"AssetFormat", u"pdf"}, {u"Width", 1536}, {u"Height", 2048}});
  // Content 150 high in a window of 60 makes tiles of 60, 60 and 30. The export is twice the
  // page's size, so their heights become 120, 120 and 60; the last tile is cut short, not padded.
  EXPECT_THAT(Boxes(kImages), ElementsAre("0 0 180 120", "0 120 180 120", "0 240 180 60"));
  const std::string pdf = "OverlayResources/PDFAssets/qlm_asset_pdf_0.pdf";
  // The tiles share one file, and the fragment after the path gives the page, counted from 1.
  EXPECT_THAT(Values("//overlayAsset"), ElementsAre(pdf + "#1", pdf + "#2", pdf + "#3"));
  EXPECT_THAT(ItemOf(files_, pdf), StartsWith("%PDF"));

  // A thumbnail has a third of the pixels each way.
  EXPECT_EQ(PictureAt(kImages + "[1]//pdfThumbnail").Count(kBlue), 60 * 40);
  // The last tile is 180 x 60, so its thumbnail is 60 x 20 and red throughout.
  EXPECT_EQ(PictureAt(kImages + "[3]//pdfThumbnail").Count(kRed), 60 * 20);
}

TEST_F(PdfArticlesTest, TheLabelChoosesBetweenPdfAndRasters) {
  WriteImage(u"photo.png", 4, 4);
  const std::string photo = R"({"type": "image", "file": "photo.png"})";
  // With "auto" the content decides: a lone photo stays a raster, while drawn frames become PDF.
  const std::pair<std::string, bool> cases[] = {
      {Scroller(photo), true},          {Scroller(photo, "raster"), false},
      {Scroller(photo, "auto"), false}, {Scroller(kBlueOverRed, "auto"), true},
      {Slideshow(""), false},           {Slideshow("pdf"), true},
  };
  for (const auto& [item, isPdf] : cases) {
    ExportItems(item, kPdf);
    EXPECT_EQ(Value("//overlayAsset/@type") == "pdf", isPdf) << item;
  }
}

// The slideshow is exported once per orientation into one article. If the count began again at 0
// for the second orientation, both files would have the same name.
TEST_F(PdfArticlesTest, BothOrientationsNumberTheirFilesInOneSeries) {
  const auto document = [](const std::string& size) {
    return WithLabelKeys(R"({"version": 1, "spreads": [{"pages": [{"size": )" + size +
                         R"(, "items": [)" + Slideshow("pdf") + "]}]}]}");
  };
  Take(ExportPair(document("[768, 1024]"), document("[1024, 768]"), kPdf));
  EXPECT_THAT(Values("//overlayAsset"), ElementsAre(EndsWith("_0.pdf#1"), EndsWith("_1.pdf#1")));
}

// A variant is found by name in an HD folder beside the plain file, and that of an image pan must
// have exactly twice the pixels each way: 40 x 40 for a map of 20 x 20.
TEST_F(PdfArticlesTest, VideosAndImagePansBringTheirHighResolutionVariants) {
  Write(u"media/film.mp4", "plain");
  Write(u"media/HD/film.mp4", "sharp");
  WriteImage(u"media/map.png", 20, 20);
  WriteImage(u"media/HD/map.png", 40, 40, kBlue);
  IDocument& document = OpenPages({R"(
    {"type": "frame", "items": [{"type": "movie", "file": "media/film.mp4"}]},
    {"type": "frame", "bounds": [0, 0, 10, 10], "labels": {"@Type": "ImagePan"},
     "items": [{"type": "image", "file": "media/map.png", "bounds": [0, 0, 20, 20]}]})"});

  Take(Export(document, kPdf));
  EXPECT_THAT(Values("//overlayAssetAlternate/@path"),
              ElementsAre("OverlayResources/HD", "OverlayResources/HD"));
  EXPECT_EQ(ItemOf(files_, "OverlayResources/HD/media/film.mp4"), "sharp");
  // The last pixel of a 40 x 40 picture shows that the large blue one was packed, not the plain
  // map of 20 x 20.
  EXPECT_EQ(DecodeImage(ItemOf(files_, "OverlayResources/HD/media/map.png")).At(39, 39), kBlue);

  Take(Export(document));
  EXPECT_THAT(Values("//overlayAssetAlternate/@path"), IsEmpty());
  // Variants need both the PDF format and the option that includes them, which is on unless it is
  // switched off.
  Take(Export(document, {{u"AssetFormat", u"pdf"}, {u"IncludeAlternateOverlayAssets", false}}));
  EXPECT_THAT(Values("//overlayAssetAlternate/@path"), IsEmpty());

  // One row too many is enough to fail the whole export, rather than drop the variant.
  WriteImage(u"media/HD/map.png", 40, 41);
  EXPECT_EQ(TryExport(document, kPdf), brod::kHdImageSizeErr);
}

TEST_F(PdfArticlesTest, AHighResolutionVariantComesThroughNoLinkToOutsideItsFolder) {
  const std::string items = R"(
    {"type": "frame", "items": [{"type": "movie", "file": "media/film.mp4"}]},
    {"type": "frame", "bounds": [0, 0, 10, 10], "labels": {"@Type": "ImagePan"},
     "items": [{"type": "image", "file": "media/map.png", "bounds": [0, 0, 20, 20]}]})";
  Write(u"media/film.mp4", "plain");
  WriteImage(u"media/map.png", 20, 20);
  Write(u"private/film.mp4", "secret");
  WriteImage(u"private/map.png", 40, 40, kBlue);
  // The commands build on each other, so their order matters: the second removes the folder that
  // the first made, and the third removes the second's link. A link's target is resolved from the
  // folder that holds the link. In the last case film.mp4 leads to a file within HD and is packed
  // under its own name, while map.png leads up into media and is left out.
  const std::pair<const char*, std::vector<std::string>> kLinks[] = {
      {"mkdir media/HD && ln -s ../../private/film.mp4 media/HD/film.mp4 && "
       "ln -s ../../private/map.png media/HD/map.png",
       {}},
      {"rm -r media/HD && ln -s ../private media/HD", {}},
      {"rm media/HD && mkdir media/HD && echo sharp > media/HD/a.mp4 && "
       "ln -s a.mp4 media/HD/film.mp4 && ln -s ../map.png media/HD/map.png",
       {"OverlayResources/HD/media/film.mp4"}},
  };
  for (const auto& [links, variants] : kLinks) {
    ASSERT_EQ(Shell(links).status, 0) << links;
    // The export has to succeed in each case: a variant that is left out is no error.
    Take(Export(OpenPages({items}), kPdf));
    std::vector<std::string> packed;
    for (const std::string& path : PathsOf(files_)) {
      if (path.starts_with("OverlayResources/HD/")) packed.push_back(path);
    }
    EXPECT_EQ(packed, variants) << links;
  }
}

}  // namespace
}  // namespace test
