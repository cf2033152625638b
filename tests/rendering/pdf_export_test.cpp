/*
 * Exports small documents built from JSON and then reads the PDF back to check its text, fonts,
 * pictures, page sizes and rendered pixels. The tests share one fixture, whose settings name the
 * output file that both the export and the reading use, so a test opens a document, adjusts the
 * settings, exports, and only then reads. Later tests go below whole pages to tiles of an item or
 * a page, and to the command and controller that the export functions have beside them. Several
 * provoke failures, and check the error code together with what is left on disk.
 */
#include "rendering/pdf_export.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <regex>
#include <set>

#include "headless/files/file_system.h"
#include "headless/ui/progress_manager.h"
#include "host/error_utils.h"
#include "rendering/pdf/export_commands.h"
#include "rendering_test.h"
#include "shared/error_codes.h"
#include "support/fonts.h"
#include "support/pdf_files.h"
#include "support/picture_markers.h"

namespace brod {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

// Holds what an export needs between steps. Changes to `settings_` last until the end of a test,
// so a second export in the same test runs with what the first one was given.
class PdfExport : public RenderingTest {
 protected:
  // Indexes start at 0 and run on through the spreads: in `kThreePages`, 2 is the second page of
  // the second spread.
  ErrorCode ExportPages(const std::vector<std::int32_t>& indexes = {0}) {
    return ExportDocumentPagesToPDF(*document_, indexes, settings_);
  }
  // Builds a new reader from the path at each call, so a test that exports again must call it
  // again to see the new file.
  PdfFile Written() const { return PdfFile(settings_.file); }

  /// The pictures of the first page, as `PdfImage` describes them.
  std::vector<std::string> ExportImages() {
    // Not an `ASSERT_EQ`, which GoogleTest allows only in functions that return void.
    EXPECT_EQ(ExportPages(), kSuccess);
    std::vector<std::string> images;
    for (const PdfImage& image : Written().Images()) images.push_back(image.description);
    return images;
  }

  // A resolution of 72 makes one pixel of a placed picture one point of the page, so expected
  // sizes can be read straight from the bounds.
  PDFExportSettings settings_{
      .file = Path(u"out.pdf"), .targetViewerVersion = kNewestViewerVersion, .resolution = 72};
  // Filled by the tiling exports with the rectangle of each tile. A failed export has to leave it
  // empty, even when an earlier one had filled it.
  std::vector<TWRect> tiles_;
};

// Three pages of different size and colour, so that either tells which page was written. The
// second spread is 50 wide, with green up to 20 and blue after it.
constexpr char kThreePages[] = R"({"version": 1, "spreads": [
  {"pages": [{"size": [10, 10], "items": [{"type": "frame", "fill": "#ff0000"}]}]},
  {"pages": [{"size": [20, 20], "items": [{"type": "frame", "fill": "#00ff00"}]},
             {"size": [30, 20], "items": [{"type": "frame", "fill": "#0000ff"}]}]}]})";

TEST_F(PdfExport, KeepsTextAsTextAndPathsAsPathsOnNoPaper) {
  OpenPage(R"({"type": "frame", "bounds": [10, 60, 40, 40], "fill": "#ff0000", "opacity": 0.5},
              {"type": "frame", "bounds": [60, 60, 40, 40], "fill": "#0000ff", "shape": "ellipse"},
              {"type": "text", "font": "Liberation Serif", "runs": [{"text": "Ebb and flow"}]})");
  // An empty list means that neither the transparency nor the ellipse made the export fall back to
  // a picture of the page.
  EXPECT_THAT(ExportImages(), IsEmpty());
  const PdfFile pdf = Written();
  EXPECT_THAT(pdf.Text(), HasSubstr("Ebb and flow"));
  EXPECT_THAT(pdf.FontSubsets(), ElementsAre("LiberationSerif"));
  const Picture page = pdf.Page();
  // The point is inside the first frame, which spans 10 to 50 across and 60 to 100 down. Half of
  // 255 is 127.5, hence an alpha of 128 and some tolerance.
  EXPECT_PRED3(IsNear, page.At(30, 80), (Rgba{255, 0, 0, 128}), 2);
  EXPECT_EQ(page.At(80, 80), kBlue);
  // Within the ellipse's bounds but outside its curve: the centre is at 80, 80 and the radius is
  // 20. Clear rather than white, since no paper is painted.
  EXPECT_EQ(page.At(61, 61), kClear);
}

TEST_F(PdfExport, ReplacesNoncharactersInTheTextAndTheTitle) {
  // The raw string leaves the escapes to the JSON reader. The surrogate pair is U+10FFFF, which is
  // a noncharacter like the others.
  Open(R"({"version": 1, "info": {"title": "Tides\uffff"}, "spreads": [{"pages": [
    {"size": [300, 100], "items": [
      {"type": "text", "runs": [{"text": "Ebb \ufdd0 \ufffe \udbff\udfff flöw"}]}]}]}]})");
  ASSERT_EQ(ExportPages(), kSuccess);
  // The word after the noncharacters must survive them, its own non-ASCII letter included.
  EXPECT_THAT(Written().Text(), HasSubstr("flöw"));
}

TEST_F(PdfExport, WritesPagesInTheOrderOfTheListAndEachOnce) {
  Open(kThreePages);
  ProgressBar progress(u"Title", 30);
  settings_.progress = &progress;
  // The second 2 is dropped, and the first keeps its place ahead of 0.
  ASSERT_EQ(ExportPages({2, 0, 2}), kSuccess);
  EXPECT_THAT(Written().PageSizes(), ElementsAre("30x20", "10x10"));
  // `Page` counts from 1, so this is the first page written, the blue one, and blue must cover all
  // of its 600 pixels.
  EXPECT_EQ(Written().Page(1).Count(kBlue), 30 * 20);
  // The texts number pages from 1 by their place in the document and not in the PDF: index 2 is
  // "page 3". The repeated index adds no text.
  EXPECT_THAT(host::Service<headless::ProgressManager>().Texts(),
              ElementsAre(u"Title", u"Generating PDF", u"Exporting page 3", u"Exporting page 1",
                          u"Finishing the document"));
  EXPECT_FALSE(document_->IsModified());
  // One index past the end refuses the whole list, though page 0 exists.
  EXPECT_EQ(ExportPages({0, 3}), kInvalidArgumentErr);
  EXPECT_EQ(ExportPages({}), kInvalidArgumentErr);
}

TEST_F(PdfExport, ReducesPicturesToTheResolutionTimesTheFactor) {
  Write(u"bay.jpg", JpegBytes(Photograph(900, 150)));
  OpenPage(R"({"type": "image", "file": "bay.jpg", "bounds": [0, 0, 72, 72]})");
  // The box is 72 points, or one inch, on each side, so 108 pixels to the inch make 108 by 108.
  // The picture is stretched to the box, so each side is reduced by its own ratio.
  settings_.resolution = 108;
  EXPECT_THAT(ExportImages(), ElementsAre("108x108 jpeg"));
  // For this viewer version the same box gets 4/3 as many pixels a side: 108 * 4/3 = 144.
  settings_.targetViewerVersion = {22, 0, 0};
  EXPECT_THAT(ExportImages(), ElementsAre("144x144 jpeg"));
  settings_.level = JpegQuality::kHigh;
  // A factor of 2 asks for 216 pixels each way. The file has only 150 rows, and a picture is not
  // enlarged, so the height stays at 150.
  settings_.factor = 2;
  EXPECT_THAT(ExportImages(), ElementsAre("216x150 jpeg"));

  std::uint64_t size = 0;
  using enum JpegQuality;
  for (const JpegQuality level : {kMinimum, kLow, kMedium, kHigh}) {
    settings_.level = level;
    ASSERT_EQ(ExportPages(), kSuccess);
    // Stores the new size and hands back the one before. The first round compares with 0, and each
    // later one needs a larger file than the next lower quality gave.
    const std::uint64_t smaller = std::exchange(size, *settings_.file.Size());
    EXPECT_GT(size, smaller);
  }
}

TEST_F(PdfExport, CodesEachPictureAsSuitsIt) {
  const std::string sound = JpegBytes(Photograph(60, 60));
  const std::string cutShort = sound.substr(0, sound.size() * 3 / 4);
  Write(u"a.jpg", sound);
  Write(u"b.jpg", cutShort);
  Write(u"photograph.png", PngBytes(Photograph(70, 70)));
  // One flat colour is kept without loss, while the photograph in the other PNG becomes a JPEG.
  Write(u"flat.png", PngBytes({80, 80, kBlue}));
  // The left half is clear, which rules out JPEG although the rest is a photograph.
  Write(u"clear.png", PngBytes(Photograph(90, 90).Fill(0, 0, 45, 90, kClear)));
  // Each picture has a side of its own, from 60 to 90, so that the list below shows which was
  // coded how. The missing file adds no entry and does not fail the export.
  OpenPage(R"({"type": "image", "file": "a.jpg"}, {"type": "image", "file": "b.jpg"},
              {"type": "image", "file": "photograph.png"}, {"type": "image", "file": "flat.png"},
              {"type": "image", "file": "clear.png"},
              {"type": "image", "file": "gone.png", "bounds": [0, 0, 10, 10]})");
  // The JPEG that is cut short is transparent below what it holds, and JPEG has no transparency.
  EXPECT_THAT(ExportImages(),
              ElementsAre("60x60 jpeg", "60x60 image", "70x70 jpeg", "80x80 image", "90x90 image"));
  // The sound JPEG is in the PDF byte for byte, so it was not decoded and coded again, which would
  // lose quality.
  EXPECT_TRUE(Read(settings_.file).find(sound) != std::string::npos);
  // The last of the large pictures is clear here, so the flat blue one beneath it must show
  // through.
  EXPECT_EQ(Written().Page().At(20, 50), kBlue);
  EXPECT_EQ(Written().Page().At(5, 5), Rgb(0xc0c0c0));
}

TEST_F(PdfExport, StoresAPictureTurnedAsItsCameraSaysAndNotAsTheFileHasIt) {
  // Orientation 6 means a quarter turn clockwise: 40 by 20 becomes 20 by 40, and the red square
  // moves from the top left to the top right.
  const std::string turnedRight =
      WithMarkers(JpegBytes(Picture(40, 20).Fill(0, 0, 10, 10, kRed)), ExifMarker(6));
  Write(u"camera.jpg", turnedRight);
  OpenPage(R"({"type": "image", "file": "camera.jpg", "bounds": [0, 0, 20, 40]})");
  EXPECT_THAT(ExportImages(), ElementsAre("20x40 jpeg"));
  // The start of the file would be found if its bytes had been copied, as they are for a picture
  // that needs no turning.
  EXPECT_EQ(Read(settings_.file).find(turnedRight.substr(0, 200)), std::string::npos);
  EXPECT_PRED3(IsNear, Written().Page().At(17, 2), kRed, 12);
  EXPECT_PRED3(IsNear, Written().Page().At(2, 2), kWhite, 12);
}

TEST_F(PdfExport, StoresAPngTurnedAsItsExifChunkSays) {
  const Picture stored = Picture(40, 20).Fill(0, 0, 10, 10, kRed);
  Write(u"camera.png", WithPngChunks(PngBytes(stored), PngChunk("eXIf", ExifBlock(6))));
  OpenPage(R"({"type": "image", "file": "camera.png", "bounds": [0, 0, 20, 40]})");
  // Only the size matters here, so either coding is accepted after it.
  EXPECT_THAT(ExportImages(), ElementsAre(StartsWith("20x40 ")));
  EXPECT_PRED3(IsNear, Written().Page().At(17, 2), kRed, 2);
  EXPECT_PRED3(IsNear, Written().Page().At(2, 2), kWhite, 2);
}

TEST_F(PdfExport, StoresAPictureOnceHoweverOftenItIsUsed) {
  Write(u"bay.jpg", JpegBytes(Photograph(300, 300)));
  // Four uses on the first and the last page, one at half opacity and one under another spelling
  // of the same path. None of these is a reason for a second copy.
  Open(R"({"version": 1, "spreads": [
    {"pages": [{"size": [100, 100], "items": [
      {"type": "image", "file": "bay.jpg"}, {"type": "image", "file": "bay.jpg", "opacity": 0.5}]}]},
    {"pages": [{"size": [100, 100]}]}, {"pages": [{"size": [100, 100]}]},
    {"pages": [{"size": [100, 100], "items": [
      {"type": "image", "file": "bay.jpg"},
      {"type": "image", "file": "./bay.jpg", "bounds": [20.3, 7.7, 100, 100]}]}]}]})");
  ASSERT_EQ(ExportPages({0, 1, 2, 3}), kSuccess);
  const std::vector<PdfImage> uses = Written().Images();
  ASSERT_EQ(uses.size(), 4);
  // Uses that share an object number share one stored picture.
  EXPECT_THAT(uses, testing::Each(testing::Field(&PdfImage::object, uses[0].object)));
  // The last use is moved by 20.3 and 7.7, so 70, 58 shows about the same spot as 50, 50 on the
  // first page. There, half opacity over the same picture changes no colour.
  EXPECT_PRED3(IsNear, Written().Page(4).At(70, 58), Written().Page(1).At(50, 50), 12);
}

TEST_F(PdfExport, DrawsRepeatedColorGlyphsSharplyIntoAPageThatHasEachResourceOnce) {
  constexpr char kEmojiFont[] = "Noto Color Emoji";
  if (!HasFont(kEmojiFont)) GTEST_SKIP() << "needs " << kEmojiFont;
  OpenPage(
      R"({"type": "text", "bounds": [0, 0, 100, 50], "size": 7, "runs": [{"text": "Tide 🌊🌊 🌊 moon 🌕🌕"}]},
         {"type": "text", "bounds": [0, 50, 100, 50], "size": 40, "runs": [{"text": "🌊"}]})");
  // Three pixels to the point for placed pictures.
  settings_.resolution = 216;
  // qpdf finds a key that a dictionary has twice.
  ASSERT_EQ(ExportPages(), kSuccess);
  const PdfFile pdf = Written();
  // Collects distinct objects. Six emoji are drawn, but only three differ: the wave and the moon
  // at size 7, and the wave at size 40.
  std::set<int> stored;
  for (const PdfImage& use : pdf.Images()) {
    stored.insert(use.object);
    // An emoji is at least as wide as the type is large.
    EXPECT_GE(std::stoi(use.description), 3 * 7) << use.description;
  }
  // Once for each glyph and size.
  EXPECT_EQ(stored.size(), 3);
  const Picture page = pdf.Page();
  EXPECT_GT(page.Count(Rgb(0x3b88c3), 60), 20);
  // Each cluster has its characters, though nothing but its picture shows: no box of a glyph
  // that a font is missing.
  EXPECT_THAT(pdf.Text(), HasSubstr("Tide 🌊🌊 🌊 moon 🌕🌕"));
  int black = 0;
  // Starts at row 50 to pass over the black words of the upper text. The lower half holds nothing
  // but the large wave.
  for (int y = 50; y < page.height; ++y) {
    for (int x = 0; x < page.width; ++x) black += IsNear(page.At(x, y), kBlack, 60) ? 1 : 0;
  }
  EXPECT_EQ(black, 0);
}

TEST_F(PdfExport, DrawsColorGlyphsWithTheTransparencyOfTheirRunOnPagesAndInPdfs) {
  constexpr char kEmojiFont[] = "Noto Color Emoji";
  if (!HasFont(kEmojiFont)) GTEST_SKIP() << "needs " << kEmojiFont;
  // An alpha of 0x40 is about a quarter. The wave's red channel of 59 then becomes 255 - 196 / 4 =
  // 206, or 0xce, on the white frame.
  OpenPage(R"({"type": "frame", "fill": "#ffffff"},
              {"type": "text", "bounds": [0, 0, 100, 50], "size": 40, "runs": [{"text": "A🌊", "color": "#00000040"}]},
              {"type": "text", "bounds": [0, 50, 100, 50], "size": 40, "runs": [{"text": "A🌊"}]})");
  ASSERT_EQ(ExportPages(), kSuccess);
  // The page image and the PDF go through the same checks, so that the two cannot drift apart.
  const std::pair<const char*, Picture> pictures[] = {{"page image", RenderPage({100, 100})},
                                                      {"PDF", Written().Page()}};
  for (const auto& [format, picture] : pictures) {
    // The wave's blue, and a quarter of it on white.
    const auto count = [&](Rgba color, int top) {
      // Looks only at the 50 rows from `top`, which hold one of the two texts.
      int near = 0;
      for (int y = top; y < top + 50; ++y) {
        for (int x = 0; x < picture.width; ++x) near += IsNear(picture.At(x, y), color, 24) ? 1 : 0;
      }
      return near;
    };
    // Full blue in the upper half would mean that the picture ignored the transparency of its run.
    EXPECT_EQ(count(Rgb(0x3b88c3), 0), 0) << format;
    EXPECT_GT(count(Rgb(0xcee1f0), 0), 20) << format;
    EXPECT_GT(count(Rgb(0x3b88c3), 50), 20) << format;
  }
}

TEST_F(PdfExport, GivesACharacterThatNoFontHasItsOwnTextAndNotTheDigitsOfItsBox) {
  // The pair is U+10FFFD, a private-use character. The second text shows it alone and large, so
  // that its box gives plenty of black pixels to count.
  OpenPage(
      R"({"type": "text", "bounds": [0, 0, 100, 50], "runs": [{"text": "Ebb \udbff\udffd flow"}]},
              {"type": "text", "bounds": [0, 50, 100, 50], "size": 40, "runs": [{"text": "\udbff\udffd"}]})");
  ASSERT_EQ(ExportPages(), kSuccess);
  const PdfFile pdf = Written();
  EXPECT_THAT(pdf.Text(), HasSubstr("Ebb \U0010FFFD flow"));
  // The box and its code still show.
  EXPECT_GT(pdf.Page().Count(kBlack, 60), 200);
}

TEST_F(PdfExport, KeepsTheCharactersThatShowNothingButASoftHyphenWhereNoLineBreaks) {
  // With the glyph before them, or else the one after; from right to left, in their order too;
  // with a box for a code; and where they have a font or a direction of their own.
  const std::pair<const char*, const char*> texts[] = {
      {R"(zero\u200bwidth)", "zero\u200bwidth"},
      {R"(\u2060join\u200d)", "\u2060join\u200d"},
      {R"(\u05e9\u05dc\u05d5\u05dd\u200f\u05e2\u05d5\u05dc\u05dd)", "שלום\u200fעולם"},
      {R"(box\udbff\udffd\u200b)", "box\U0010FFFD\u200b"},
      {R"(mark\u200f.)", "mark\u200f."},
      {R"(soft\u00adhyphen)", "softhyphen"}};
  std::string items;
  // Starts one step back, because `top += 15` moves on before each text is placed. The six lines
  // then begin at 0 to 75 and fit the page.
  int top = -15;
  for (const auto& [json, read] : texts) {
    // Doubled braces are literal ones to fmt. The escapes in `json` pass through untouched for the
    // document's reader to decode.
    items += fmt::format(
        R"({}{{"type": "text", "bounds": [0, {}, 100, 15], "runs": [{{"text": "{}"}}]}})",
        items.empty() ? "" : ",", top += 15, json);
  }
  OpenPage(items);
  ASSERT_EQ(ExportPages(), kSuccess);
  // Without the marks of embedding that the reader puts about what it reads from right to left.
  const std::string text =
      std::regex_replace(Written().Text(), std::regex("\u202a|\u202b|\u202c"), "");
  // The right-hand strings are what must be read back. They match the left-hand ones except for
  // the soft hyphen, which is gone.
  for (const auto& [json, read] : texts) EXPECT_THAT(text, HasSubstr(read)) << json;
}

TEST_F(PdfExport, GivesEveryGlyphThatStandsForCharactersOfItsOwnTheirTextInTheFontsCharacterMap) {
  if (!PdfFile::CanReadCharacterMaps()) GTEST_SKIP() << "needs mutool";
  // Ligatures, conjuncts and shaped forms, with no glyph reordered or stacked on another.
  const std::pair<const char*, const char*> scripts[] = {{"Liberation Serif", "office"},
                                                         {"Lohit Devanagari", "क्षमा भाषा"},
                                                         {"Lohit Tamil", "கடல் தமிழ்"},
                                                         {"Scheherazade", "يرتفع المد فوق السهول"}};
  // The page is 100 points square.
  std::string items;
  int top = -15;
  for (const auto& [family, text] : scripts) {
    // A script without its font is left out, and its line on the page goes to the next one.
    if (!HasFont(family)) continue;
    items += fmt::format(
        R"({}{{"type": "text", "bounds": [0, {}, 100, 15], "size": 7, "runs": [{{"text": "{}", "font": "{}"}}]}})",
        items.empty() ? "" : ",", top += 15, text, family);
  }
  OpenPage(items);
  ASSERT_EQ(ExportPages(), kSuccess);
  const std::string text = Written().TextByCharacterMaps();
  // The word comes out whole only if a ligature's glyph maps back to all the letters it stands
  // for.
  EXPECT_THAT(text, HasSubstr("office"));
  // U+FFFD is the replacement character, so one here marks a glyph whose text was lost.
  EXPECT_THAT(text, Not(HasSubstr("\uFFFD"))) << text;
}

TEST_F(PdfExport, CutsAnItemIntoTilesWithoutWhatIsHiddenOrAroundIt) {
  OpenPage(R"({"type": "frame", "fill": "#000000"},
    {"type": "group", "id": "content", "items": [
      {"type": "frame", "bounds": [10, 20, 67, 10], "fill": "#ff0000"},
      {"type": "text", "id": "nested", "bounds": [10, 20, 67, 29.5], "runs": [{"text": "Link"}]}]})");
  settings_.file = Path(u"new/folder/out.pdf");
  // The item is 67 wide, so tiles of 33 would leave a strip of 1, and the width grows to 34. A
  // height of 0 asks for the whole 29.5, rounded up to 30.
  PDFTileSize size{33, 0};
  // The hidden text is not drawn but still counts for the bounds: without it the tiles would end
  // at 30, where the red frame does. `size` is changed to what was used.
  ASSERT_EQ(ExportItemAsPDFAsset(Find(u"content"), settings_, {{Find(u"nested")}}, size, tiles_),
            kSuccess);
  EXPECT_EQ(size, (PDFTileSize{34, 30}));
  EXPECT_THAT(tiles_, ElementsAre(TWRect{10, 20, 44, 50}, TWRect{44, 20, 77, 50}));
  // The black frame behind the group must not show, so the rows below the red stay clear.
  EXPECT_EQ(Written().Page(2).pixels, Picture(33, 30, kClear).Fill(0, 0, 33, 10, kRed).pixels);
  EXPECT_THAT(Written().Text(), Not(HasSubstr("Link")));
  EXPECT_FALSE(document_->IsModified());

  // The document itself is a file of this name, so no folder can be made there. The tiles of the
  // export before must be gone as well.
  settings_.file = Path(u"a.lecd/out.pdf");
  EXPECT_EQ(ExportItemAsPDFAsset(Find(u"content"), settings_, {}, size, tiles_),
            kCannotCreateWorkFolderErr);
  EXPECT_THAT(tiles_, IsEmpty());
}

TEST_F(PdfExport, RefusesWhatHasNoAreaOrCannotBeTiled) {
  OpenPage(R"({"type": "frame", "id": "line", "bounds": [0, 0, 50, 0]},
              {"type": "frame", "id": "box"})");
  const std::pair<UIDRef, PDFTileSize> cases[] = {{Find(u"line"), {0, 0}},
                                                  {Find(u"line"), kNoTiling},
                                                  {UIDRef{}, {10, 10}},
                                                  {Find(u"box"), {-10, 10}}};
  // Copies each case, since the export may write to the size it is given.
  for (auto [item, size] : cases) {
    EXPECT_EQ(ExportItemsToPDFTiles({item}, settings_, {}, size, tiles_), kInvalidArgumentErr);
  }
  // For a page, a side of 0 is refused, whereas for an item it means the whole side.
  EXPECT_EQ(ExportPageToPDF(Page(), settings_, {100, 0}, tiles_), kInvalidArgumentErr);
  // Only the document is there: the refusals come before any file is made.
  EXPECT_THAT(FilesBelow(Path()), ElementsAre("a.lecd"));
}

TEST_F(PdfExport, KeepsTheEarlierFileWhicheverWriteFailsAndWheneverItIsCancelled) {
  OpenPage(R"({"type": "text", "runs": [{"text": "Ebb"}]})");
  // Exports again and again, with the failure one step later each time, until one export gets
  // through. The result is the number of rounds that failed, so each point of failure has been
  // tried once.
  const auto countFailures = [&](auto arrange, ErrorCode expected) {
    Write(settings_.file, "earlier");
    for (int n = 0;; ++n) {
      arrange(n);
      const ErrorCode code = ExportPageToPDF(Page(), settings_, {100, 50}, tiles_);
      if (code == kSuccess) return n;
      EXPECT_EQ(code, expected) << n;
      EXPECT_THAT(tiles_, IsEmpty());
      EXPECT_EQ(Read(settings_.file), "earlier");
      EXPECT_THAT(FilesBelow(Path()), ElementsAre("a.lecd", "out.pdf"));
      // Without this, an export that kept failing wrongly would loop for ever.
      if (HasFailure()) return n;
    }
  };
  auto& files = host::Service<headless::FileSystem>();
  // Writes are counted from 1 here, as 0 turns the failing off.
  EXPECT_GE(countFailures([&](int n) { files.FailWrite(n + 1); }, kFailure), 4);
  // The successful round left a failure set that it never reached, which would hit a later write.
  files.FailWrite(0);
  EXPECT_THAT(Written().PageSizes(), ElementsAre("100x50", "100x50"));
  auto& progress = host::Service<headless::ProgressManager>();
  EXPECT_GE(countFailures([&](int n) { progress.CancelAfter(n); }, kCancel), 4);
}

TEST_F(PdfExport, FailsWhenAHandlerStopsTheDrawingAndDoesNotHarmTheNextExport) {
  OpenPage(R"({"type": "frame"})");
  {
    // Lives only in this block, so that it no longer listens when the next export runs.
    const DrawListener aborter({DrawEventID::kAbortCheck}, [](auto, auto) { return true; });
    EXPECT_EQ(ExportPages(), kFailure);
  }
  {
    // The code that the handler sets must come back in place of the general failure above.
    const DrawListener failing({DrawEventID::kEndSpread}, [](auto, auto) {
      ErrorUtils::TWSetGlobalErrorCode(kAssetUnreadableErr);
      return true;
    });
    EXPECT_EQ(ExportPages(), kAssetUnreadableErr);
  }
  EXPECT_FALSE(settings_.file.Exists());
  // The error was handed to the caller, so it must not linger and spoil the export that follows.
  EXPECT_EQ(ErrorUtils::TWGetGlobalErrorCode(), kSuccess);
  EXPECT_EQ(ExportPages(), kSuccess);
}

TEST_F(PdfExport, CommandWritesSpreadsOfSeveralDocumentsIntoAStream) {
  Open(kThreePages);
  IDocument& other = OpenDocument(Path(u"b.lecd"), OnePage(""));
  const auto command = CmdUtils::CreateCommand(kPDFExportCommandClass);
  MemoryStream stream;
  Query<IOutputTarget>(command)->Set(&stream);
  // A spread counts as one page of the PDF, 20 + 30 = 50 wide, and may stand beside a page of
  // another document.
  command->SetItemList({document_->GetSpreads()[1], other.GetPages()[0]});
  ASSERT_EQ(CmdUtils::ProcessCommand(*command), kSuccess);
  // The reader needs a file, so the bytes of the stream are saved to one first.
  const PdfFile pdf(Write(u"out.pdf", stream.Bytes()));
  EXPECT_THAT(pdf.PageSizes(), ElementsAre("50x20", "768x1024"));
  EXPECT_EQ(pdf.Page().pixels, Picture(50, 20, kBlue).Fill(0, 0, 20, 20, kGreen).pixels);

  // It serves one export.
  EXPECT_EQ(CmdUtils::ProcessCommand(*command), kFailure);
  // Unlike the export functions above, a failed command leaves its code set globally.
  EXPECT_EQ(ErrorUtils::TWGetGlobalErrorCode(), kFailure);
}

TEST_F(PdfExport, ControllerTellsWhyItCannotWriteItsTarget) {
  OpenPage("");
  Write(u"folder/file", "");
  ASSERT_EQ(Shell("echo earlier > locked.pdf && chmod a-w locked.pdf").status, 0);
  // A file that may not be written, a name that a folder has, and a folder that does not exist.
  const std::pair<WideView, ErrorCode> cases[] = {{u"locked.pdf", kReadOnlyPDFErr},
                                                  {u"folder", kCannotReplacePDFErr},
                                                  {u"gone/out.pdf", kCannotWritePDFErr}};
  for (const auto& [name, code] : cases) {
    const auto command = CmdUtils::CreateCommand(kPDFExportCommandClass);
    command->SetItemList({Page()});
    Query<IOutputTarget>(command)->Set(Path(name));
    EXPECT_EQ(Query<IPDFExportController>(command)->BeginExport(PDFExportMode::kPages), code);
    settings_.file = Path(name);
    // The plain function reports only that it failed. The controller is what tells the reasons
    // apart.
    EXPECT_EQ(ExportPages(), kFailure);
  }
  EXPECT_EQ(Read(Path(u"locked.pdf")), "earlier\n");
}

}  // namespace
}  // namespace brod
