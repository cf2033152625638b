/*
 * Builds small JSON documents, exports them as article packages and checks the page images inside
 * by name, size and pixels. Spread and Document assemble the JSON, Export or ExportPair turns it
 * into PackageItems, and ImageSizes and RenditionSizes decode the stored files again, so the tests
 * compare real pictures with what the index claims. Flat colours make pixel counts exact. Tests
 * that depend on Bundler.config write it before they export, and the error cases go through
 * TryExport, which hands back the code.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "export/driver/export_driver.h"
#include "headless/ui/progress_manager.h"
#include "shared/export_options.h"
#include "support/article_test.h"
#include "support/images.h"
#include "support/xpath.h"

namespace {

using namespace test;
using testing::ElementsAre;
using testing::Pair;

/// A spread whose one page is filled with `color`.
std::string Spread(const char* color, const char* size = "[768, 1024]", const char* layout = "") {
  // Doubled braces are how fmt writes a literal brace; the single pairs take layout, size and
  // colour in that order. The frame has no bounds and so covers the page.
  return fmt::format(
      R"({{"layout": "{}", "pages": [{{"size": {}, "items": [{{"type": "frame", "fill": "{}"}}]}}]}})",
      layout, size, color);
}

std::string Document(const std::vector<std::string>& spreads) {
  std::string list;
  for (const std::string& spread : spreads) list += (list.empty() ? "" : ",") + spread;
  return R"({"version": 1, "spreads": [)" + list + "]}";
}

/// Red, with a blue band from 2048 points down.
const std::string kTallPage = R"({"version": 1, "spreads": [{"pages": [{"size": [768, 2300],
  "items": [{"type": "frame", "fill": "#ff0000"},
            {"type": "frame", "bounds": [0, 2048, 768, 252], "fill": "#0000ff"}]}]}]})";

Picture Image(const PackageItems& files, const std::string& name) {
  return DecodeImage(ItemOf(files, "StackResources/" + name));
}

/// The size of each page image by its name.
std::map<std::string, std::string> ImageSizes(const PackageItems& files) {
  // The map sorts by name, so the ElementsAre lists below must be alphabetical: asset before
  // scrubber before thumb, and L1 before P1.
  std::map<std::string, std::string> sizes;
  for (const auto& [path, bytes] : files) {
    if (!path.starts_with("StackResources/")) continue;
    const Picture picture = DecodeImage(bytes);
    sizes[path.substr(path.find('/') + 1)] = fmt::format("{}x{}", picture.width, picture.height);
  }
  return sizes;
}

struct RenditionSize {
  std::string path;
  std::string declared;
  std::string drawn;
};

/// Each rendition that the index declares, with the size declared and the size of its file.
std::vector<RenditionSize> RenditionSizes(const PackageItems& files) {
  // The two kinds of index name things differently: Vellum.xml has assetRendition elements with a
  // source, Article.xml has rendition elements with an href. Which file the package holds decides
  // the query.
  const bool legacy = std::ranges::count(PathsOf(files), "Vellum.xml") != 0;
  const std::string index = ItemOf(files, legacy ? "Vellum.xml" : "Article.xml");
  const std::string element = legacy ? "//assetRendition" : "//rendition";
  const auto all = [&](const char* attribute) {
    return XPathAll(index, element + "/@" + attribute);
  };
  const std::vector<std::string> paths = all(legacy ? "source" : "href");
  // The three lists are matched by position, which holds only if each rendition has a path, a
  // width and a height. If sizes are missing, at() throws on the shorter list instead of reading
  // past its end.
  const std::vector<std::string> widths = all("width");
  const std::vector<std::string> heights = all("height");
  std::vector<RenditionSize> sizes;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const Picture picture = DecodeImage(ItemOf(files, paths[i]));
    sizes.push_back({paths[i], widths.at(i) + "x" + heights.at(i),
                     fmt::format("{}x{}", picture.width, picture.height)});
  }
  return sizes;
}

std::string DeclaredSize(const PackageItems& files, const std::string& path) {
  const std::vector<RenditionSize> sizes = RenditionSizes(files);
  const auto found = std::ranges::find(sizes, path, &RenditionSize::path);
  // A path that the index does not declare gives "none", so a comparison with a size fails with a
  // readable message.
  return found == sizes.end() ? "none" : found->declared;
}

using PageImages = ArticleTest;

// A tall page's last tile and its thumbnail are shorter than the others, a scrubber is cut to the
// page's own shape, and a whole tall page is taller than its table's size: a viewer lays each out
// by the size that the index declares.
TEST_F(PageImages, EachRenditionDeclaresTheSizeOfItsFile) {
  const std::string smallPage =
      R"({"version": 1, "spreads": [{"pages": [{"size": [480, 320], "items": [
          {"type": "frame", "fill": "#00ff00"}]}]}]})";
  const std::vector<PackageItems> articles = {
      Export(kTallPage, {{u"SmoothScrolling", u"always"}}),
      ExportPair(kTallPage, "", {{u"SmoothScrolling", u"portrait"}}),
      ExportPair("", smallPage, {{u"Width", 320}, {u"Height", 480}}),
  };
  for (const PackageItems& files : articles) {
    for (const auto& [path, declared, drawn] : RenditionSizes(files)) {
      EXPECT_EQ(declared, drawn) << path;
    }
  }
  // The page is 2300 high, so the third tile keeps 2300 - 2 * 1024 = 252 rows, and a quarter of
  // 768x252 is 192x63. The scrubber is 101 wide, and at the page's shape of 480 to 320 its height
  // is 101 * 320 / 480 = 67.3, hence 67.
  EXPECT_EQ(DeclaredSize(articles[0], "StackResources/thumb_P1_2.png"), "192x63");
  EXPECT_EQ(DeclaredSize(articles[2], "StackResources/scrubber_L1.png"), "101x67");
}

TEST_F(PageImages, ShowEachItemWhereTheDocumentPutsItAtTheArticlesScale) {
  const PackageItems files =
      Export(OnePage(R"({"type": "frame", "bounds": [100, 200, 300, 400], "fill": "#ff0000"})"),
             {{u"Width", 384}, {u"Height", 512}});
  // An article 384 wide shows the 768 point page at half scale, and the thumbnail is a quarter of
  // that. The frame at (100, 200) of 300 x 400 therefore lands at (50, 100) with 150 x 200 pixels.
  EXPECT_THAT(ImageSizes(files),
              ElementsAre(Pair("asset_P1.png", "384x512"), Pair("thumb_P1.png", "96x128")));
  const Picture page = Image(files, "asset_P1.png");
  EXPECT_EQ(page.Count(kRed), 150 * 200);
  EXPECT_EQ(page.At(50, 100), kRed);
  // The pixel diagonally before the frame's corner must still be white; together with the exact
  // count, this shows that the edges are not blurred or shifted.
  EXPECT_EQ(page.At(49, 99), kWhite);
  // In the thumbnail the frame runs from about (12, 25) to (50, 75), so this point lies well
  // inside it, away from edges softened by scaling.
  EXPECT_EQ(Image(files, "thumb_P1.png").At(30, 50), kRed);
}

TEST_F(PageImages, AreEncodedAsTheFormatAndTheQualitySay) {
  Write(u"bay.png", PngBytes(Photograph(384, 512)));
  IDocument& document = Open(Document(
      {Spread("#ff0000"),
       R"({"pages": [{"size": [768, 1024], "items": [{"type": "image", "file": "bay.png"}]}]})"}));
  const auto pagesAs = [&](const char16_t* format) {
    const PackageItems files = Export(document, {{u"AssetFormat", format}});
    return XPathAll(ItemOf(files, "Article.xml"), "//rendition[@role='content']/@href");
  };
  EXPECT_THAT(pagesAs(u"png"),
              ElementsAre("StackResources/asset_P1.png", "StackResources/asset_P2.png"));
  EXPECT_THAT(pagesAs(u"jpeg"),
              ElementsAre("StackResources/asset_P1.jpg", "StackResources/asset_P2.jpg"));
  // With auto the format is chosen for each page by its content: the flat red page becomes PNG and
  // the photograph JPEG, within one article.
  EXPECT_THAT(pagesAs(u"auto"),
              ElementsAre("StackResources/asset_P1.png", "StackResources/asset_P2.jpg"));

  const auto bytesAt = [&](const char16_t* quality) {
    const PackageItems files =
        Export(document, {{u"AssetFormat", u"jpeg"}, {u"JPEGQuality", quality}});
    return ItemOf(files, "StackResources/asset_P2.jpg").size();
  };
  // The size is taken from the second page, the photograph, because a flat colour would hardly
  // change with the quality. The factor of two asks for a clear difference, not a chance one.
  EXPECT_LT(bytesAt(u"min") * 2, bytesAt(u"max"));
}

TEST_F(PageImages, OfASmoothlyScrollingPageAreTiles) {
  const PackageItems files = Export(kTallPage, {{u"SmoothScrolling", u"always"}});
  EXPECT_THAT(ImageSizes(files),
              ElementsAre(Pair("asset_P1_0.png", "768x1024"), Pair("asset_P1_1.png", "768x1024"),
                          Pair("asset_P1_2.png", "768x252"), Pair("thumb_P1_0.png", "192x256"),
                          Pair("thumb_P1_1.png", "192x256"), Pair("thumb_P1_2.png", "192x63")));
  // The blue band starts at 2048, exactly where the third tile starts. The second tile must thus
  // be red throughout and the third blue throughout; a cut misplaced by one row would change one
  // of the counts.
  EXPECT_EQ(Image(files, "asset_P1_1.png").Count(kRed), 768 * 1024);
  EXPECT_EQ(Image(files, "asset_P1_2.png").Count(kBlue), 768 * 252);
  EXPECT_THAT(XPathAll(ItemOf(files, "Article.xml"), "//rendition[@role='content']/@height"),
              ElementsAre("1024", "1024", "252"));
}

// A page forty screens long is cut into forty tiles, and a cancel stops the cutting, not only the
// next page.
TEST_F(PageImages, OfASmoothlyScrollingPageStopAtACancelBetweenTiles) {
  // 40960 / 1024 gives the forty tiles, all from one spread, so a check made only between pages
  // would come too late.
  IDocument& document = Open(Document({Spread("#ff0000", "[768, 40960]")}));
  std::size_t tilesAtCancel = 0;
  auto& progress = host::Service<headless::ProgressManager>();
  // This is asked repeatedly during the export. As long as it finds no tile on disk it answers no
  // and looks again next time; the first time it finds some it keeps that number and answers yes
  // from then on. The cancel therefore falls while tiles are being written, whatever the speed of
  // the machine.
  progress.SetCancelButton([&] {
    if (tilesAtCancel == 0) {
      tilesAtCancel = std::ranges::count_if(FilesBelow(TemporaryFolder()), [](const auto& path) {
        return path.find("asset_P1_") != std::string::npos;
      });
    }
    return tilesAtCancel != 0;
  });
  const ErrorCode code = TryExport(document, {{u"SmoothScrolling", u"always"}});
  // The callback refers to tilesAtCancel, a local of this test, so it must be taken away before
  // the test returns.
  progress.SetCancelButton(nullptr);
  EXPECT_EQ(code, kCancel);
  EXPECT_GT(tilesAtCancel, 0U);
  // More than none shows that cutting had begun, and fewer than ten of forty that the button is
  // asked between tiles. Asking only after the page would have counted all forty.
  EXPECT_LT(tilesAtCancel, 10U);
}

TEST_F(PageImages, OfATallPageStayWholeWhenTheConfigurationAllowsIt) {
  Write(AppFolder() / u"Bundler.config", "tallImageHandling: allow\n");
  const PackageItems files = Export(kTallPage, {{u"SmoothScrolling", u"always"}});
  // Without tiles the names lose their tile number, and the thumbnail is a quarter of the whole
  // page: 2300 / 4 = 575.
  EXPECT_THAT(ImageSizes(files),
              ElementsAre(Pair("asset_P1.png", "768x2300"), Pair("thumb_P1.png", "192x575")));
  EXPECT_EQ(DeclaredSize(files, "StackResources/thumb_P1.png"), "192x575");
}

TEST_F(PageImages, OfATallPageAreCutShortWhenTheConfigurationSaysSo) {
  Write(AppFolder() / u"Bundler.config", "tallImageHandling: truncate\n");
  // Only the first screen of 1024 rows is kept, even though smooth scrolling is asked for; the
  // rest of the page gets no image.
  EXPECT_THAT(ImageSizes(Export(kTallPage, {{u"SmoothScrolling", u"always"}})),
              ElementsAre(Pair("asset_P1.png", "768x1024"), Pair("thumb_P1.png", "192x256")));
}

TEST_F(PageImages, OfALandscapeLayoutMakeALandscapeArticle) {
  const PackageItems files = Export(Document({Spread("#ff0000", "[768, 1024]", "Tall"),
                                              Spread("#0000ff", "[1024, 768]", "Wide")}),
                                    {{u"Width", 1024}, {u"Height", 768}, {u"Layout", u"Wide"}});
  // Only the spread of the layout "Wide" is exported. It is the second in the document but gets
  // number 1, so pages are counted within the chosen layout.
  EXPECT_THAT(ImageSizes(files),
              ElementsAre(Pair("asset_L1.png", "1024x768"), Pair("thumb_L1.png", "256x192")));
  EXPECT_EQ(Image(files, "asset_L1.png").At(1023, 767), kBlue);
  EXPECT_EQ(XPath(ItemOf(files, "Article.xml"), "/article/@orientation"), "landscape");
}

TEST_F(PageImages, OfAPairComeWithAScrubberEachAndATableOfContentsImage) {
  const PackageItems files = ExportPair(Document({Spread("#ff0000"), Spread("#00ff00")}),
                                        Document({Spread("#0000ff", "[1024, 768]")}));
  EXPECT_THAT(ImageSizes(files),
              ElementsAre(Pair("asset_L1.png", "1024x768"), Pair("asset_P1.png", "768x1024"),
                          Pair("asset_P2.png", "768x1024"), Pair("scrubber_L1.png", "221x166"),
                          Pair("scrubber_P1.png", "125x166"), Pair("thumb_L1.png", "256x192"),
                          Pair("thumb_P1.png", "192x256"), Pair("thumb_P2.png", "192x256"),
                          Pair("toc.png", "70x70")));
  // The contents image is red like the first portrait page, so it comes from there and not from
  // the blue landscape page. There is one scrubber for each orientation here, which is why the
  // list has no scrubber_P2.png.
  EXPECT_EQ(Image(files, "toc.png").Count(kRed), 70 * 70);
  EXPECT_EQ(Image(files, "scrubber_L1.png").At(100, 100), kBlue);
  const std::string index = ItemOf(files, "Vellum.xml");
  EXPECT_EQ(XPath(index, "/vellum/@targetViewer"), "32.0.0");
  EXPECT_EQ(XPath(index, "/vellum/@orientation"), "always");
}

TEST_F(PageImages, OfAFlattenedArticleHaveAScrubberEach) {
  const LXFile cover = Write(u"cover.png", PngBytes({9, 9, kGreen}));
  const auto sizes = ImageSizes(ExportPair(Document({Spread("#ff0000"), Spread("#00ff00")}), "",
                                           {{u"IsFlattened", true}, {u"TOCImageFile", cover}}));
  // Flattening adds a scrubber for the second page too. A contents image supplied as a file is
  // packed under its own name and takes the place of the generated toc.png.
  EXPECT_TRUE(sizes.contains("scrubber_P2.png"));
  EXPECT_TRUE(sizes.contains("cover.png"));
  EXPECT_FALSE(sizes.contains("toc.png"));
}

TEST_F(PageImages, ComeFromBothLayoutsOfOneDocument) {
  IDocument& document = Open(Document(
      {Spread("#0000ff", "[1024, 768]", "Wide"), Spread("#ff0000", "[768, 1024]", "Tall")}));
  // The same document serves as both halves of the pair, and the layout names alone decide which
  // spread goes to which orientation, whatever their order in the document.
  const PackageItems files = ExportPair(
      &document, &document, {{u"PortraitLayout", u"Tall"}, {u"LandscapeLayout", u"Wide"}});
  EXPECT_EQ(Image(files, "asset_P1.png").At(0, 0), kRed);
  EXPECT_EQ(Image(files, "asset_L1.png").At(0, 0), kBlue);

  const PackageItems wideOnly = ExportPair(nullptr, &document, {{u"LandscapeLayout", u"Wide"}});
  // With no portrait document the contents image falls back to the landscape page, which is blue.
  EXPECT_EQ(Image(wideOnly, "toc.png").Count(kBlue), 70 * 70);
}

TEST_F(PageImages, AreInDocumentOrderButNumberedByTheSpreadList) {
  IDocument& document = Open(Document({Spread("#000000"), Spread("#ff0000"), Spread("#0000ff")}));
  brod::ArticleExportOptions options;
  options.AssetFormat = brod::AssetFormat::kPng;
  // The indices count from zero. Spread 2 stands first in the list and becomes P1; 7 does not
  // exist but still uses up the second place, so spread 1 becomes P3; the repeated 2 adds nothing.
  // The index then lists them in document order, spread 1 before spread 2, hence P3 before P1.
  options.Spreads = {2, 7, 1, 2};
  ASSERT_EQ(brod::ExportArticlePackage(&document, nullptr, Output(), options, nullptr, nullptr),
            kSuccess);
  const PackageItems files = ReadPackage(Output());
  EXPECT_THAT(XPathAll(ItemOf(files, "Article.xml"), "//rendition[@role='content']/@href"),
              ElementsAre("StackResources/asset_P3.png", "StackResources/asset_P1.png"));
  EXPECT_EQ(Image(files, "asset_P3.png").At(0, 0), kRed);
}

TEST_F(PageImages, ReplaceATallPdfPageForTheOldestViewers) {
  const PackageItems files = ExportPair(kTallPage, "",
                                        {{u"AssetFormat", u"pdf"},
                                         {u"SmoothScrolling", u"portrait"},
                                         {u"TargetViewerVersion", u"22.0.0"}});
  // PDF is asked for, yet for this viewer version a smoothly scrolling page arrives as PNG tiles.
  // The third one begins at 2048 and so shows the blue band.
  EXPECT_EQ(Image(files, "asset_P1_2.png").At(0, 0), kBlue);
}

TEST_F(PageImages, AreNotMadeOfDocumentsThatBreakARule) {
  using namespace brod;
  const std::string page = Spread("#ff0000");
  const std::string facing = R"({"pages": [{"size": [768, 1024]}, {"size": [768, 1024]}]})";
  const DictionaryEntry scrolls{u"SmoothScrolling", u"always"};
  // Each case breaks its rule while keeping clear of the others where it can. The pages of layout
  // A, 3 x 4 and 6 x 8, both have the article's shape and fail only for differing from each other,
  // while 800 x 1000 has the wrong shape, 0.8 instead of 0.75. The page 0.0001 wide has an area,
  // but scaled to a width of 768 it would be 7.68 million million high. The last article has the
  // right shape too, but 3 * 10^18 pixels.
  const struct {
    std::vector<std::string> spreads;
    Entries options;
    ErrorCode code;
  } cases[] = {
      {{page, page}, {scrolls}, kSmoothScrollingNeedsOnePageErr},
      {{page}, {{u"Layout", u"None"}}, kEmptyPortraitLayoutErr},
      {{page}, {{u"Layout", u"None"}, {u"Width", 1025}}, kEmptyLandscapeLayoutErr},
      {{page}, {{u"TargetViewerVersion", u"34.1.0"}}, kUnknownViewerVersionErr},
      {{page, Spread("#ff0000", "[768, 1025]")}, {}, kUnequalPageSizesErr},
      {{Spread("#ff0000", "[3, 4]", "A"), Spread("#ff0000", "[6, 8]", "A")},
       {{u"Layout", u"A"}},
       kUnequalLayoutPageSizesErr},
      {{Spread("#ff0000", "[800, 1000]")}, {}, kPageSizeMismatchErr},
      {{facing}, {}, kMultiPageSpreadErr},
      {{page}, {{u"Spreads", 1}}, kInvalidSpreadsErr},
      // No area, no tile height, and no room.
      {{Spread("#ff0000", "[0, 1024]")}, {}, kPageSizeMismatchErr},
      {{Spread("#ff0000", "[0, 1024]")}, {scrolls}, kInvalidArgumentErr},
      {{page}, {scrolls, {u"Width", 3}, {u"Height", 3}}, kInvalidArgumentErr},
      {{Spread("#ff0000", "[0.0001, 1000000]")}, {scrolls}, kInvalidArgumentErr},
      {{page}, {{u"Width", 1'500'000'000}, {u"Height", 2'000'000'000}}, kInvalidArgumentErr},
  };
  for (const auto& [spreads, options, code] : cases) {
    EXPECT_EQ(TryExport(Open(Document(spreads)), options), code) << Document(spreads);
    // A refused export must leave nothing at the output path, not even a partial package.
    EXPECT_FALSE(Output().Exists());
  }
  EXPECT_EQ(TryExportPair(nullptr, nullptr), kInvalidArgumentErr);
}

}  // namespace
