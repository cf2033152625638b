/*
 * Exports small documents as HTML and checks the page, its style sheet and its resource files
 * against what the page model asks for. A test gives its items as JSON, exports them, and then
 * looks up elements and addresses in the written page by XPath. Where line breaks or the order of
 * glyphs matter, the expected values come from the library's own text layout, not from fixed
 * strings. The options and the exporter belong to the fixture, so a setting made in a test holds
 * for its later exports too.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>

#include "headless/document/model.h"
#include "headless/files/file_system.h"
#include "headless/html/css_text.h"
#include "headless/text/shaped_text.h"
#include "headless/text/text_layout.h"
#include "headless/ui/progress_manager.h"
#include "host/error_utils.h"
#include "library_test.h"
#include "support/images.h"
#include "support/packages.h"
#include "support/xpath.h"

namespace test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

using HtmlContentTest = HtmlLibraryTest;

constexpr char kEllipse[] = R"({"type": "frame", "shape": "ellipse", "bounds": [0, 0, 40, 20],
                                "fill": "#ff0000"})";

TEST_F(HtmlContentTest, BoxesLieWhereThePagePutsTheirItems) {
  // The outer frame's corner (10, 20) goes through the transform to (300 - 20, 10), which gives
  // left 280 and top 10; the matrix in the style then has no shift of its own. The inner frame
  // lies relative to the outer one: 15 - 10 is 5, and 30 - 20 is 10. The alpha 80 in hexadecimal
  // is 128 of 255, or 0.502.
  const IDocument& document = ExportItems(R"(
    {"type": "frame", "id": "outer", "bounds": [10, 20, 100, 50], "fill": "#00ff0080",
     "transform": [0, 1, -1, 0, 300, 0], "opacity": 0.5,
     "stroke": {"color": "#0000ff", "weight": 1.5, "align": "outside"},
     "items": [{"type": "frame", "id": "inner", "bounds": [15, 30, 5, 5]}]})");
  EXPECT_THAT(
      StyleSheet(),
      HasSubstr(WithStems(
          document,
          ".$outer_class { left: 280px; top: 10px; width: 100px; height: 50px; "
          "transform: matrix(0, 1, -1, 0, 0, 0); opacity: 0.5; "
          "background-color: rgba(0, 255, 0, 0.502); } .$inner_class { left: 5px; top: 10px;")));
  // A stroke outside the frame is a box of its own, larger by the weight of 1.5 on every side: 100
  // + 3 by 50 + 3. The inset shadow then fills just that margin.
  EXPECT_EQ(XPath(Page(), "//div[@class='placed clip']/following-sibling::div/@style"),
            "left: -1.5px; top: -1.5px; width: 103px; height: 53px; "
            "box-shadow: inset 0 0 0 1.5px #0000ff");
}

TEST_F(HtmlContentTest, TextBreaksWhereThePageDoesAndKeepsItsLinks) {
  const IDocument& document = ExportItems(R"(
    {"type": "text", "id": "story", "bounds": [0, 0, 260, 45], "columns": 2, "align": "justify",
     "runs": [{"text": "The tide comes in twice a day, and "},
              {"text": "the tables say when it does", "link": {"url": "https://example.org/?a&b"}},
              {"text": ". And much more for which there is no room, not in either of the columns."}]})");
  // The breaks are taken from the layout, so that the test holds the page to the same lines and
  // not to a certain version of the fonts.
  std::vector<std::string> lines;
  for (const auto& line : LayOutText(*headless::FindNode(Item(document, u"story")))->lines) {
    lines.emplace_back();
    for (const auto& span : line.spans) lines.back() += ToUtf8(span.text);
  }
  ASSERT_EQ(lines.size(), 6U);
  EXPECT_EQ(XPath(Page(), "count(//div[@class='line'])"), "6");
  for (std::size_t at = 0; at < lines.size(); ++at) {
    // XPath counts from one, and among the children of one parent, so this also needs the lines of
    // both columns to be siblings.
    EXPECT_EQ(XPath(Page(), "//div[@class='line'][" + std::to_string(at + 1) + "]"), lines[at]);
  }
  // The fourth of the six lines is the first of the second column. Two columns of 124 with 12
  // between them fill the width of 260, so the second begins at 136.
  EXPECT_THAT(XPath(Page(), "//div[@class='line'][4]/@style"),
              testing::AllOf(HasSubstr("left: 136px; top: 0px"), HasSubstr("word-spacing")));

  // A link that goes over a line break becomes several elements with the same address, whose texts
  // are joined here.
  std::string linked;
  for (const auto& part : XPathAll(Page(), "//a[@href='https://example.org/?a&b']")) linked += part;
  EXPECT_EQ(linked, "the tables say when it does");
}

TEST_F(HtmlContentTest, JustifiedLinesReachTheEdgeWhateverSpacesTheyBreakAt) {
  // Two spaces at a break, in one run or at the change of runs, where a browser shows both.
  const std::pair<const char*, const char*> gaps[] = {{"", ".  "}, {" ", ". "}};
  // The first pair gives "tide.  " and then "tide", with both spaces in one run. The second gives
  // "tide. " and then " tide", with one space on either side of the change. The colours alternate
  // so that neighbouring runs differ.
  for (const auto& [after, stop] : gaps) {
    std::string runs;
    for (int index = 0; index < 30; ++index) {
      runs += fmt::format(R"({{"text": "{}tide{}", "color": "#{}"}},)", index ? after : "",
                          index % 3 ? " " : stop, index % 2 ? "aa0000" : "000000");
    }
    ExportItems(fmt::format(R"({{"type": "text", "bounds": [0, 0, 150, 200], "align": "justify",
      "font": "Liberation Mono", "size": 10, "runs": [{}{{"text": "end."}}]}})",
                            runs));
    const int lines = std::stoi(XPath(Page(), "count(//div[@class='line'])"));
    ASSERT_GT(lines, 3) << after;
    // The last line is left out, as justified text does not stretch it.
    for (int at = 1; at < lines; ++at) {
      const std::string line = "//div[@class='line'][" + std::to_string(at) + "]";
      std::string shown = XPath(Page(), line);
      while (shown.ends_with(' ')) shown.pop_back();
      const std::string style = XPath(Page(), line + "/@style");
      double spacing = 0;
      // A style without word spacing makes `find` return npos, on which `substr` throws, so such a
      // line fails the test.
      std::sscanf(style.substr(style.find("word-spacing")).c_str(), "word-spacing: %lfpx",
                  &spacing);
      // Every glyph of Liberation Mono at 10 points is 6 points wide.
      const auto spaces = static_cast<double>(std::ranges::count(shown, ' '));
      // A line of 24 characters with 3 spaces takes 144 points, so each space must add 2 to reach
      // 150. The text is plain ASCII, so bytes can be counted as glyphs.
      EXPECT_NEAR(6.0 * static_cast<double>(shown.size()) + spaces * spacing, 150, 1)
          << after << at << shown;
    }
  }
}

TEST_F(HtmlContentTest, RightToLeftLinesStandAtTheSideThatTheirAlignmentNames) {
  for (const auto& [align, expected] : {std::pair("left", 0.0), std::pair("right", 200.0)}) {
    ExportItems(fmt::format(R"({{"type": "text", "bounds": [0, 0, 200, 40], "align": "{}",
      "font": "DejaVu Sans", "runs": [{{"text": "שלום עולם"}}]}})",
                            align));
    EXPECT_EQ(XPath(Page(), "//div[@class='line']/@dir"), "rtl");
    double left = 0;
    double width = 0;
    // The pattern relies on the order left, top, width in the style. With another order the width
    // stays 0, and the check below fails.
    std::sscanf(XPath(Page(), "//div[@class='line']/@style").c_str(),
                "left: %lfpx; top: %*fpx; width: %lfpx", &left, &width);
    EXPECT_GT(width, 20) << align;
    // Text aligned left must begin at 0, and text aligned right must end at 200, though both read
    // from right to left.
    EXPECT_NEAR(align == std::string("left") ? left : left + width, expected, 0.01) << align;
  }
}

/// Spaces left out, for where the space at a break stands makes no difference.
std::u32string Shown(std::u32string text, bool rightToLeft) {
  std::erase(text, U' ');
  // Turned round by character, marks included; the expected and the shown text both come through
  // here, so they stay comparable.
  if (rightToLeft) std::ranges::reverse(text);
  return text;
}

std::u32string ToUtf32(const std::string& text) {
  std::u32string characters;
  for (const char16_t unit : FromUtf8(text)) characters += unit;  // the test has no surrogates
  return characters;
}

/// From left to right, as a browser shows what `element` holds, which is in the order of the text
/// and in the direction that each element names, its parent's where it names none.
std::u32string InBrowserOrder(const pugi::xml_node& element, bool rightToLeft) {
  std::vector<std::u32string> parts;
  for (const pugi::xml_node& child : element.children()) {
    // A text node has no attributes, and pugixml gives an empty string for one that is missing, so
    // both cases take the direction of the parent.
    const std::string direction = child.attribute("dir").value();
    const bool reversed = direction.empty() ? rightToLeft : direction == "rtl";
    if (child.type() == pugi::node_pcdata) {
      parts.push_back(Shown(ToUtf32(child.value()), rightToLeft));
    } else if (std::string(child.attribute("class").value()) == "embedding") {
      parts.push_back(InBrowserOrder(child, reversed));
    } else {
      parts.push_back(Shown(ToUtf32(child.child_value()), reversed));
    }
  }
  // The letters within each part already stand as shown, so only the order of the parts changes:
  // the children A, B of a right-to-left element show as B, A.
  if (rightToLeft) std::ranges::reverse(parts);
  std::u32string shown;
  for (const auto& part : parts) shown += part;
  return shown;
}

TEST_F(HtmlContentTest, EveryLineOfMixedDirectionsShowsInTheOrderOfThePage) {
  const char* const texts[] = {
      "ارتفع منسوب المياه في الميناء بنسبة 4.5% هذا العام، وقال التقرير إن 12 سفينة من طراز "
      "ABC-7 دخلت الحوض (الشرقي) قبل الفجر.",
      "The harbour report says المد 4.5% ارتفع and 12 ships of type ABC-7 came in."};
  for (const char* text : texts) {
    // Several widths move the line breaks, so that numbers, brackets and changes of direction fall
    // at different places in a line.
    for (const int width : {180, 232, 250, 300}) {
      const IDocument& document = ExportItems(fmt::format(
          R"({{"type": "text", "id": "story", "bounds": [0, 0, {}, 300], "font": "DejaVu Sans",
               "runs": [{{"text": "{}"}}]}})",
          width, text));
      const auto layout = LayOutText(*headless::FindNode(Item(document, u"story")));
      const char* bytes = pango_layout_get_text(layout->shaped->layout.get());
      std::vector<std::u32string> expected;
      // Pango keeps the runs of a line in the order of the page, from left to right. Joined as
      // they come, with the runs of odd level turned round, they give what a reader sees.
      for (const GSList* line = pango_layout_get_lines_readonly(layout->shaped->layout.get()); line;
           line = line->next) {
        expected.emplace_back();
        for (const GSList* run = static_cast<PangoLayoutLine*>(line->data)->runs; run;
             run = run->next) {
          const PangoItem& item = *static_cast<const PangoGlyphItem*>(run->data)->item;
          expected.back() += Shown(ToUtf32(std::string(bytes + item.offset, item.length)),
                                   item.analysis.level % 2 == 1);
        }
      }
      pugi::xml_document page;
      ASSERT_TRUE(page.load_string(Page().c_str()));
      std::vector<std::u32string> shown;
      for (const auto& line : page.select_nodes("//div[@class='line']")) {
        // A line that names no direction counts as left to right.
        shown.push_back(InBrowserOrder(line.node(),
                                       std::string(line.node().attribute("dir").value()) == "rtl"));
      }
      EXPECT_EQ(shown, expected) << width << text;
    }
  }
}

TEST_F(HtmlContentTest, AnAnchoredItemLeavesAGapAndABrokenWordAHyphen) {
  // The escape in the raw string reaches the JSON parser as it stands and means a soft hyphen. It
  // shows only where the word breaks, so the first line must end in a hyphen that is written out.
  // The gap is as wide as the anchored frame.
  ExportItems(R"({"type": "text", "bounds": [0, 0, 70, 100], "runs": [
    {"item": {"type": "frame", "bounds": [0, 0, 30, 10]}, "link": {"url": "https://example.org/"}},
    {"text": "break\u00adwaters"}]})");
  EXPECT_EQ(XPath(Page(), "//*[@class='gap']/@style"), "width: 30px");
  EXPECT_EQ(XPath(Page(), "//a[contains(@class, 'placed')]/@href"), "https://example.org/");
  EXPECT_THAT(XPath(Page(), "//div[@class='line'][1]"), testing::EndsWith("-"));
}

TEST_F(HtmlContentTest, NoTextOfTheDocumentBreaksOut) {
  ExportItems(R"(
    {"type": "text", "alt": "\"><b>", "font": "x\"}</style>", "link": {"url": "a\"><b>"},
     "runs": [{"text": "<b>&]]>\u0001"}]})");
  EXPECT_EQ(XPath(Page(), "count(//b)"), "0");
  EXPECT_EQ(XPath(Page(), "//a/@href"), "a\"><b>");
  // Only the start is compared, so the test does not settle what becomes of the control character
  // after it.
  EXPECT_THAT(XPath(Page(), "//div[@class='line']"), testing::StartsWith("<b>&]]>"));
  EXPECT_THAT(StyleSheet(), Not(HasSubstr("</style>")));
  // Each special character becomes its hexadecimal code and a space. The space ends the escape;
  // without it, a digit or a letter from a to f that follows would be read as part of the code.
  EXPECT_EQ(headless::CssString(u"a\"\\\n}"), uR"("a\22 \5c \a \7d ")");
}

TEST_F(HtmlContentTest, ImagesTakeTheChosenResolutionAndFormat) {
  Write(u"photo.png", PngBytes(Photograph(400, 400)));
  Write(u"flat.png", PngBytes({40, 40, kRed}));
  Write(u"clear.png", PngBytes(Picture(40, 40, kClear).Fill(0, 0, 20, 40, kRed)));
  IDocument& document = Open(OnePage(R"(
    {"type": "frame", "bounds": [0, 0, 100, 60],
     "items": [{"type": "image", "file": "photo.png", "bounds": [-50, 0, 200, 200]}]},
    {"type": "image", "file": "flat.png", "bounds": [0, 0, 40, 40]},
    {"type": "image", "file": "clear.png", "bounds": [0, 0, 40, 40]})"));
  // Two pixels to the point: the frame of 100 by 60, which clips the photograph, gives 200 by 120
  // pixels, and the small images give 80 by 80.
  options_.rasterResolution = 144;

  // One letter for each image in the order of the page: photograph, flat colour, half transparent.
  // The last is never a JPEG, which has no transparency, and a flat colour becomes one only on
  // request. P stands for whatever is not a JPEG.
  const std::pair<HtmlImageFormat, std::string> cases[] = {{HtmlImageFormat::kAuto, "JPP"},
                                                           {HtmlImageFormat::kJpeg, "JJP"},
                                                           {HtmlImageFormat::kPng, "PPP"},
                                                           {HtmlImageFormat::kGif, "PPP"}};
  for (const auto& [format, expected] : cases) {
    options_.rasterFormat = format;
    ASSERT_EQ(Export(document), kSuccess);
    std::string formats;
    std::vector<Picture> pictures;
    for (const std::string& address : XPathAll(Page(), "//img/@src")) {
      formats += IsJpeg(Resource(address)) ? 'J' : 'P';
      pictures.push_back(DecodeImage(Resource(address)));
    }
    // This has to stop the test on a mismatch, since the lines below take three pictures for
    // granted.
    ASSERT_EQ(formats, expected);
    EXPECT_EQ(std::pair(pictures[0].width, pictures[0].height), std::pair(200, 120));
    // JPEG changes colours a little, so the middle of the flat image only has to be near to red.
    // In the third image, pixel 70 of 80 lies in the clear right half.
    EXPECT_TRUE(IsNear(pictures[1].At(40, 40), kRed));
    EXPECT_EQ(pictures[2].At(70, 40).alpha, 0);
  }
}

TEST_F(HtmlContentTest, ShapesFollowTheFallbackPolicy) {
  const std::string svg = "a-resources/vector/vector-1.svg";
  const std::string png = "a-resources/image/image-1.png";
  const std::pair<HtmlVectorFallback, std::vector<std::string>> cases[] = {
      {HtmlVectorFallback::kSvg, {svg}},
      {HtmlVectorFallback::kRaster, {png}},
      {HtmlVectorFallback::kSvgAndRaster, {svg, png}}};
  for (const auto& [policy, addresses] : cases) {
    options_.vectorFallback = policy;
    ExportItems(kEllipse);
    // The union comes in the order of the document, so with both forms the SVG source must stand
    // before the image that a browser falls back to.
    EXPECT_EQ(XPathAll(Page(), "//source/@srcset | //img/@src"), addresses);
  }
  // The last policy of the loop wrote both files, and stays set for the export below. A curve
  // command shows that the ellipse did not become a polygon.
  EXPECT_THAT(XPath(Resource(svg), "//path/@d"), HasSubstr("C"));
  EXPECT_EQ(DecodeImage(Resource(png)).At(20, 10), kRed);
  EXPECT_EQ(DecodeImage(Resource(png)).At(0, 0).alpha, 0);

  ExportItems(R"({"type": "frame", "shape": "ellipse", "bounds": [0, 0, 40, 20],
                  "stroke": {"color": "#0000ff", "weight": 4, "align": "outside"}})");
  const Picture ring = DecodeImage(Resource(png));
  // The stroke of 4 outside makes the image 48 by 28. Pixel (2, 14) lies in the middle of the
  // stroke at the left, and (24, 14) is the centre, which has no fill.
  EXPECT_EQ(ring.At(2, 14), kBlue);
  EXPECT_EQ(ring.At(24, 14).alpha, 0);
}

TEST_F(HtmlContentTest, OnlyTheSelectedLayoutsAndVisibleLayersAreWritten) {
  IDocument& document = Open(R"({"version": 1,
    "layers": [{"name": "Art"}, {"name": "Notes", "visible": false}],
    "masters": [{"id": "m", "pages": [{"size": [80, 100], "items": [)" +
                             std::string(kEllipse) + R"(]}]}],
    "spreads": [
      {"layout": "Tall", "pages": [
        {"size": [80, 100], "master": "m", "items": [
          {"type": "frame", "link": {"page": 1}}, {"type": "frame", "link": {"page": 2}},
          {"type": "frame", "link": {"page": 4, "document": "Spring tide.lecd"}},
          {"type": "text", "layer": "Notes", "runs": [{"text": "unfit"}]}]},
        {"size": [80, 100], "master": "m"}]},
      {"layout": "Wide", "pages": [{"size": [100, 80]}]}]})");
  ASSERT_EQ(Export(document), kSuccess);
  EXPECT_THAT(XPathAll(Page(), "//body/div/@class"), ElementsAre("portrait", "landscape"));
  // With a tall and a wide layout on one page, the style sheet shows the one that suits the
  // screen.
  EXPECT_THAT(StyleSheet(),
              HasSubstr("@media (orientation: portrait) { .landscape { display: none; } }"));

  exporter_->SelectLayouts({0, 0});
  ASSERT_EQ(Export(document), kSuccess);
  EXPECT_THAT(XPathAll(Page(), "//@id"), ElementsAre("page-1", "page-2"));
  // Three frames have links, but only two addresses come out. One within the document becomes an
  // anchor; one to another document loses the file's ending and has its space escaped.
  EXPECT_THAT(XPathAll(Page(), "//a/@href"), ElementsAre("#page-2", "navto://Spring%20tide#4"));
  EXPECT_THAT(Page(), Not(HasSubstr("unfit")));
  EXPECT_THAT(StyleSheet(), Not(HasSubstr("@media")));
  // The ellipse comes from the master, so both pages show it, while its image is written once and
  // shared.
  EXPECT_EQ(XPath(Page(), "count(//img)"), "2");
  EXPECT_EQ(FilesBelow(Path(u"out/a-resources/image")).size(), 1U);
}

TEST_F(HtmlContentTest, WebContentIsUnpackedWithinItsFolderOnly) {
  const std::string item =
      R"({"type": "frame", "items": [{"type": "html", "package": "ad.zip", "start": "in/a b.html"}]})";
  Write(u"ad.zip", "");
  WritePackage(Path(u"ad.zip"), {{"in/a b.html", "<p>Boats</p>"}});
  ExportItems(item);
  // Going by the frame's own address checks that the start page was unpacked and that the address
  // leads to it, in spite of the space in its name.
  EXPECT_EQ(Resource(XPath(Page(), "//iframe/@src")), "<p>Boats</p>");

  // Neither a package that would be unpacked outside its folder nor one without its start page
  // leaves a page that refers to nothing; the error names the package.
  const PackageItems broken[] = {{{"../../../escaped", "x"}}, {{"in/other.html", "<p>Gulls</p>"}}};
  for (const PackageItems& items : broken) {
    WritePackage(Path(u"ad.zip"), items);
    EXPECT_EQ(Export(Open(OnePage(item))), kPackageItemError);
    EXPECT_THAT(ToUtf8(ErrorUtils::TWGetErrorString(kPackageItemError)),
                testing::StartsWith(ToUtf8(Path(u"ad.zip").Path()) + ": "));
  }
  // The error alone would not show that nothing was written before the package was refused.
  EXPECT_FALSE(Path(u"out/escaped").Exists());
}

TEST_F(HtmlContentTest, EveryFailedWriteAndACancelEndTheExport) {
  Write(u"gulls.mp3", "sound");
  // Both forms of the ellipse are written, which gives more writes that can fail.
  options_.vectorFallback = HtmlVectorFallback::kSvgAndRaster;
  IDocument& document = Open(OnePage(std::string(kEllipse) + R"(,
    {"type": "text", "runs": [{"text": "Tides"}]},
    {"type": "frame", "items": [{"type": "sound", "file": "gulls.mp3"}]})"));
  int ends = 0;
  AddHandler({kLoomEventExportEnd}, 0, [&](auto&, auto) {
    ++ends;
    return LoomAnswer::kHandled;
  });

  auto& files = host::Service<headless::FileSystem>();
  // The writes are counted over an export that succeeds, so the loop below fits however many files
  // the export makes.
  const auto before = files.WriteCount();
  ASSERT_EQ(Export(document), kSuccess);
  EXPECT_EQ(Resource(XPath(Page(), "//audio/@src")), "sound");
  const auto writes = files.WriteCount() - before;
  for (int write = 1; write <= writes; ++write) {
    files.FailWrite(write);
    EXPECT_EQ(Export(document), kFailure) << write;
  }

  host::Service<headless::ProgressManager>().CancelAfter(0);
  EXPECT_EQ(Export(document), kCancel);
  // The end is announced once for the export that succeeded, once for each failed write and once
  // for the cancel: with 5 writes, 7 times.
  EXPECT_EQ(ends, writes + 2);
}

}  // namespace
}  // namespace test
