/*
 * Runs the export command as a user would and reads its result back: the article's package, its
 * page images, its messages and its exit status. Most tests write a small document, export it and
 * compare text or single pixels; some run in a terminal made by `script`, to see the progress bar,
 * or send an interrupt in the middle. The tests of failures compare the folder before and after,
 * since an export that fails must keep the article that was there.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "support/documents.h"
#include "support/host_test.h"
#include "support/images.h"
#include "support/overlay_labels.h"
#include "support/packages.h"
#include "support/placeholders.h"
#include "support/xpath.h"

namespace {

using namespace test;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::MatchesRegex;

class ExportCommand : public HostTest {
 protected:
  ExportCommand() {
    Write(u"pictures/bay.png", PngBytes({8, 8, kBlue}));
    Write(u"tides.lecd", OnePage(R"({"type": "image", "file": "pictures/bay.png"})"));
  }

  /// Exports a document that is fine, and gives the attributes of the article and its first image.
  std::string Describe(const std::string& arguments) const {
    // Each call writes to the same name, so it replaces the article of the call before.
    const Outcome outcome = Shell("broadsheet export -o out.article " + arguments);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out + outcome.err, "");
    // Gives text such as "128x96 horizontal asset_L1.jpg". XPath takes the first of several
    // renditions, and the part up to the first slash of its path is dropped.
    return XPath(ItemOf(ReadPackage(Path(u"out.article")), "Article.xml"),
                 "concat(/article/@width, 'x', /article/@height, ' ', /article/@layout, ' ',"
                 "       substring-after(//rendition/@href, '/'))");
  }
};

TEST_F(ExportCommand, WritesSoundImagesAndLeavesTheDocumentAlone) {
  const std::string document = Read(Path(u"tides.lecd"));
  // Run from inside "pictures", so that the picture is found from the document's folder and not
  // from the current one, where pictures/bay.png does not exist.
  const Outcome outcome =
      Shell("cd pictures && broadsheet export ../tides.lecd -o ../out.article --format png");
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  const std::string page = ItemOf(ReadPackage(Path(u"out.article")), "StackResources/asset_P1.png");
  // The image has no bounds and fills the page, so each of the 786432 pixels must be blue: none
  // may be blended at the edges or left white.
  EXPECT_EQ(DecodeImage(page).Count(kBlue), 768 * 1024);
  Write(u"page.png", page);
  // A second opinion from another program, which also looks at the chunks and checksums that a
  // lenient decoder may pass over.
  EXPECT_EQ(Shell("pngcheck page.png").status, 0);
  EXPECT_EQ(Read(Path(u"tides.lecd")), document);
}

/// How often `line` stands alone in `text`.
int CountLines(const std::string& text, const std::string& line) {
  int count = 0;
  // The line break is part of the search, so a longer line that merely begins with `line` is not
  // found.
  for (std::size_t at = text.find(line + '\n'); at != std::string::npos;
       at = text.find(line + '\n', at + 1)) {
    // The other end: a match counts at the start of the text or right after a line break. In "a
    // b\nb\n" the line "b" is thus counted once.
    count += at == 0 || text[at - 1] == '\n' ? 1 : 0;
  }
  return count;
}

TEST_F(ExportCommand, NamesEachPictureThatItCannotReadWholeOnceAndDrawsWhatItCan) {
  const std::string photograph = PngBytes(Photograph(64, 64));
  std::string flipped = photograph;
  const std::size_t data = flipped.find("IDAT");
  // A PNG chunk has its length in the four bytes before its type, highest byte first. The two
  // lower ones suffice for a chunk under 65536 bytes: 0x12 and 0x34 give 4660. The casts keep a
  // byte above 0x7f from being printed as a negative number.
  const std::size_t length =
      std::stoul(fmt::format("{:02x}{:02x}", static_cast<unsigned char>(flipped[data - 2]),
                             static_cast<unsigned char>(flipped[data - 1])),
                 nullptr, 16);
  // Skips the four letters of the type and then the data. The pixels are untouched, so the picture
  // can still be drawn while the check fails.
  flipped[data + 4 + length] ^= 0x55;  // its checksum
  const std::string jpeg = JpegBytes(Photograph(64, 64));
  const std::pair<const char*, std::string> kFiles[] = {
      {"cut.png", photograph.substr(0, photograph.size() / 2)},
      {"flipped.png", flipped},
      {"empty.png", ""},
      {"notes.png", "Call the harbour desk.\n"},
      {"anim.png", "GIF89a\1\0\1\0\0\0\0;"},
      {"cut.jpg", jpeg.substr(0, jpeg.size() / 2)},
  };
  std::string items;
  for (int index = 0; const auto& [name, bytes] : kFiles) {
    Write(FromUtf8(name), bytes);
    // Each twice, and the page's thumbnail draws each again.
    for (const int x : {0, 400}) {
      // Row `index` begins at 170 * index and is 150 high, so the sixth ends at 1000, clear of the
      // overlay at 1020. The doubled braces are single ones in the output.
      items += fmt::format(R"({{"type": "image", "file": "{}", "bounds": [{}, {}, 300, 150]}},)",
                           name, x, 170 * index);
    }
    ++index;
  }
  // One good picture lets the overlay be made, so the text file beside it is left out with a
  // warning and does not make the export fail.
  Write(u"frames/1.png", photograph);
  Write(u"frames/read me.txt", "Frames of the bay.");
  items += R"({"type": "frame", "bounds": [0, 1020, 4, 4], )" +
           OverlayLabels({{"Type", "360"}, {"AssetList", "frames"}}) + "}";
  Write(u"damaged.lecd", OnePage(items));

  const Outcome outcome = Shell("broadsheet export damaged.lecd -o out.article --format png");
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  for (const std::string line : {
           "warning: cut.png: the file ends early; what could be read is drawn",
           "warning: flipped.png: it is damaged: IDAT: CRC error; what could be read is drawn",
           "warning: empty.png: the file is empty",
           "warning: notes.png: it is not a PNG or JPEG picture",
           "warning: anim.png: it is a GIF picture, and only PNG and JPEG pictures are drawn",
           "warning: cut.jpg: the file ends early; what could be read is drawn",
           "warning: frames/read me.txt: it is not a PNG, JPEG or GIF picture, and the overlay "
           "leaves it out",
       }) {
    // Exactly once, although each picture is drawn several times, and as a whole line, so that two
    // messages cannot have run together.
    EXPECT_EQ(CountLines(outcome.err, line), 1) << line << "\n" << outcome.err;
  }
  const Picture page =
      DecodeImage(ItemOf(ReadPackage(Path(u"out.article")), "StackResources/asset_P1.png"));
  constexpr Rgba kPlaceholder = Rgb(0xc0c0c0);
  // Row 0 is the cut PNG from 0 to 150: y = 20 lies in the half that was read, and y = 140 in the
  // part that is missing, where the page shows through.
  EXPECT_NE(page.At(150, 20), kPlaceholder) << "the rows that were read";
  EXPECT_EQ(page.At(150, 140), kWhite) << "no rows below those";
  // Row 2 is the empty file. With nothing at all to draw, a grey placeholder takes its place.
  EXPECT_EQ(page.At(150, 2 * 170 + 20), kPlaceholder);
  EXPECT_NE(page.At(150, 5 * 170 + 20), kPlaceholder);
  // libjpeg makes up grey blocks for what it lacks.
  EXPECT_EQ(page.At(150, 5 * 170 + 140), kWhite) << "no rows below those of the JPEG";
}

TEST_F(ExportCommand, TakesEachFieldFromItsFlagOrElseFromTheDocument) {
  // The preferences differ from what the flags ask for, so each result shows which of the two was
  // used. The sides of the tall page are fractions on purpose.
  Write(u"layouts.lecd", R"({"version": 1,
    "preferences": {"articleExport": {"assetFormat": 0, "isFlattened": true, "layout": "Wide"}},
    "spreads": [{"layout": "Tall", "pages": [{"size": [59.5, 200.9]}]},
                {"layout": "Wide", "pages": [{"size": [128, 96]}]}]})");
  // Without flags the document decides. 256x0 on a page of 128 by 96 gives 256 * 96 / 128 = 192,
  // and 59.5 by 200.9 loses its fractions. The word after the size follows the flattening and not
  // the page's shape: the tall layout is "horizontal" too, and turning flattening off makes the
  // wide one "vertical".
  const std::pair<const char*, const char*> kCases[] = {
      {"", "128x96 horizontal asset_L1.jpg"},
      {"--size 256x0 --format auto --flatten=false", "256x192 vertical asset_L1.png"},
      {"--layout Tall --quality low", "59x200 horizontal asset_P1.jpg"},
      {"--layout Tall --size 60x80 --smooth-scrolling", "60x80 horizontal asset_P1_0.jpg"},
  };
  for (const auto& [flags, article] : kCases) {
    EXPECT_EQ(Describe(std::string("layouts.lecd ") + flags), article);
  }
  // The side that is left out is rounded to the page's proportions, 3 by 4.
  EXPECT_EQ(Describe("tides.lecd --size 1000x0 --format png"), "1000x1333 vertical asset_P1.png");
  // 1001 * 768 / 1024 = 750.75 becomes 751, which cutting off the fraction would not give; 1333.33
  // above becomes 1333, which rounding up would not give.
  EXPECT_EQ(Describe("tides.lecd --size 0x1001 --format png"), "751x1001 vertical asset_P1.png");
}

TEST_F(ExportCommand, ReadsTheConfigurationInTheAppFolder) {
  Write(u"app/Bundler.config", "tallImageHandling: chop\n");
  // The setting shows in the "_0" after the page's name; without it the image is called
  // asset_P1.png, as in the tests above.
  EXPECT_EQ(Describe("tides.lecd --format png --app-folder app"),
            "768x1024 vertical asset_P1_0.png");
}

TEST_F(ExportCommand, WarnsOfAMissingPictureUnlessItIsQuiet) {
  const std::string command = "broadsheet export tides.lecd -o out.article --format png";
  const Outcome outcome = Shell("rm pictures/bay.png; " + command);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_THAT(outcome.err, MatchesRegex("warning: [^\n]*bay.png[^\n]*\n"));
  // The picture is still missing here, so the silence comes from the flag.
  EXPECT_EQ(Shell(command + " --quiet").err, "");
}

TEST_F(ExportCommand, WarnsOnceOfEachTextFrameThatHasNoRoomForAllItsText) {
  // A frame 20 high holds the first line alone. The 20 characters reported are those of "It goes
  // out at noon."; the line break before them is not counted.
  Write(u"snug.lecd", OnePage(R"({"type": "text", "name": "Lede", "bounds": [40, 40, 300, 20],
    "runs": [{"text": "The tide is in."}, {"text": "\nIt goes out at noon."}]})"));
  const Outcome outcome = Shell("broadsheet export snug.lecd -o out.article --format pdf");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err,
            "warning: snug.lecd: page 1: the text frame \"Lede\" has no room for 20 characters, "
            "which are left out\n");
}

TEST_F(ExportCommand, TellsOfWhatItNoticedAsAScriptIsTold) {
  Write(u"states.lecd", OnePage(R"({"type": "multiState", "bounds": [40, 60, 200, 120],
    "labels": {"kOrvexQLMInteractivity_SwipeEnabled": "true"},
    "states": [{"items": [{"type": "frame", "fill": "#ff0000"}]}, {"items": []}]})"));
  const std::string command = "broadsheet export states.lecd -o out.article --format png";
  const Outcome outcome = Shell(command);
  EXPECT_EQ(outcome.status, 0);
  const Outcome script = Shell(R"(echo '[{"method": "exportDocument", "params": {
    "document": {"$document": "states.lecd"}, "output": {"$file": "script.article"},
    "options": {"assetFormat": "png"}}}]' > calls.json && broadsheet script calls.json)");
  // An ASSERT, since the next lines cut the prefix and the line break off and need them to be
  // there.
  ASSERT_THAT(outcome.err, MatchesRegex("warning: [^\n]*state[^\n]*\n"));
  const std::string text = outcome.err.substr(std::strlen("warning: "));
  // The text is put between quotes as it is, so the comparison holds for a message without quotes
  // or backslashes.
  EXPECT_EQ(script.out, R"({"result": [")" + text.substr(0, text.size() - 1) + "\"]}\n");
  EXPECT_EQ(Shell(command + " --quiet").err, "");
}

TEST_F(ExportCommand, FailsInOneLineAndKeepsTheEarlierArticle) {
  Write(u"broken.lecd", OnePage(R"({"type": "frame", "colour": "red"})"));
  Write(u"no_pages.lecd", R"({"version": 1, "spreads": []})");
  Write(u"square.lecd", R"({"version": 1, "spreads": [{"pages": [{"size": [100, 100]}]}]})");
  Write(u"dot.lecd", R"({"version": 1, "spreads": [{"pages": [{"size": [1, 1]}]}]})");
  Write(u"strip.lecd", R"({"version": 1, "spreads": [{"pages": [{"size": [20000, 10]}]}]})");
  // The placeholder exists, but the film that it names does not, so the failure comes from the
  // overlay inside the frame.
  Write(u"no_asset.lecd",
        OnePage(R"({"type": "frame", "items": [{"type": "image", "file": "film.swf"}]})"));
  Write(u"film.swf", Placeholder(R"(<fpo type="video" id="film"><url>gone.mp4</url></fpo>)"));
  Write(u"out.article", "earlier");
  // Taken after the last input is written, so that any difference at the end was made by an
  // export.
  const std::vector<std::string> before = FilesBelow(Path());
  // Status 1 is for an export that failed and 2 for arguments that cannot be used, among them an
  // output that is the document itself, spelled "./tides.lecd". 16400 x 16400 is 268960000 pixels,
  // just over the limit. At 4000x2 a thumbnail 1000 wide would be half a pixel high, which comes
  // out as 0.
  const struct {
    const char* arguments;
    int status;
    const char* message;
  } kCases[] = {
      {"broken.lecd -o out.article", 1, "broken.lecd: /spreads/0/pages/0/items/0"},
      {"gone.lecd -o out.article", 1, "gone.lecd"},
      {"no_pages.lecd -o out.article", 1, " (0x21902)\n"},
      {"no_pages.lecd -o out.article --size 768x1024", 1, " (0x21938)\n"},
      {"no_asset.lecd -o out.article", 1, " (0x21907)\n"},
      {"tides.lecd -o out.article --size 100x100", 1, " (0x21938)\n"},
      {"tides.lecd -o out.article --layout None", 1, " (0x2194F)\n"},
      {"tides.lecd -o out.article --size 750000x1000000", 1,
       "The page image of 750000 x 1000000 pixels is over the drawing limit of 268435456 pixels"},
      {"square.lecd -o out.article --size 16400x16400", 1, "drawing limit of 268435456 pixels: "},
      {"dot.lecd -o out.article", 1, "The thumbnail of 0 x 0 pixels would be empty: "},
      {"strip.lecd -o out.article --size 4000x2", 1, " of 1000 x 0 pixels would be empty: "},
      {"tides.lecd -o gone/out.article", 1, " (0x21916)\n"},
      {"tides.lecd -o pictures", 1, " (0x21916)\n"},
      {"tides.lecd", 2, "--output"},
      {"tides.lecd -o ./tides.lecd", 2, "tides.lecd: The output would replace a file"},
      {"tides.lecd -o out.article --size 768", 2, "WxH"},
      {"tides.lecd -o out.article --quality best", 2, "min|low|medium|high|max"},
  };
  for (const auto& [arguments, status, message] : kCases) {
    const Outcome outcome = Shell(std::string("broadsheet export --format png ") + arguments);
    EXPECT_EQ(outcome.status, status) << arguments;
    EXPECT_THAT(outcome.err, MatchesRegex("error: [^\n]*\n"));
    EXPECT_THAT(outcome.err, HasSubstr(message));
  }
  // Checked once, after all the cases, since not one of them may touch the earlier article or
  // leave a file.
  EXPECT_EQ(Read(Path(u"out.article")), "earlier");
  EXPECT_EQ(FilesBelow(Path()), before);
}

TEST_F(ExportCommand, TakesNothingFromOutsideAnAssetFolder) {
  Write(u"doc/spin/1.png", PngBytes({8, 8, kRed}));
  // The larger pictures bear the same names as those in "spin", so each would have a partner if
  // the link "HD" were followed.
  for (const WideView name : {u"1.png", u"far.png", u"same.png"}) {
    Write(u"doc/hd/" + WideString(name), PngBytes({16, 16, kRed}));
  }
  Write(u"doc/web/index.html", "<p>tide</p>");
  Write(u"doc/web/css/a.css", "p {}");
  Write(u"doc/private/far.png", PngBytes({8, 8, kBlue}));
  Write(u"doc/private/key.txt", "secret");
  Write(u"doc/a.lecd",
        OnePage(R"({"type": "frame", "bounds": [0, 0, 90, 90], )" +
                OverlayLabels({{"Type", "360"}, {"AssetList", "spin"}}) +
                R"(}, {"type": "frame", "bounds": [100, 0, 90, 90], )" +
                OverlayLabels({{"Type", "WebView"}, {"URL", "web/index.html"}}) + "}"));
  // Links to files within each folder stay; links to folders, and to files elsewhere, go.
  ASSERT_EQ(Shell("cd doc/spin && ln -s .. up && ln -s 1.png same.png && ln -s ../hd HD && "
                  "ln -s ../private/far.png far.png && cd ../web && ln -s .. up && ln -s css alias "
                  "&& ln -s css/a.css b.css && ln -s \"$PWD/../private/key.txt\" key.txt")
                .status,
            0);

  const Outcome outcome = Shell("broadsheet export doc/a.lecd -o out.article");
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  std::vector<std::string> resources;
  for (const std::string& path : PathsOf(ReadPackage(Path(u"out.article")))) {
    // 17 is the length of "OverlayResources/", so the paths below start with the asset folder.
    if (path.starts_with("OverlayResources/")) resources.push_back(path.substr(17));
  }
  // b.css stays because it leads to a file inside "web". The files behind the folder links are
  // missing, and a.css comes once, by its real path.
  EXPECT_THAT(resources, ElementsAre("spin/1.png", "spin/same.png", "web/b.css", "web/css/a.css",
                                     "web/index.html"));
}

TEST_F(ExportCommand, CleansUpAfterCtrlC) {
  std::string spreads = R"({"pages": [{"size": [1536, 2048]}]})";
  // Each round doubles the list, so ten of them make 1024 pages, enough for the export to be still
  // at work when the interrupt comes.
  for (int doubling = 0; doubling < 10; ++doubling) spreads += "," + spreads;
  Write(u"pictures/long.lecd", R"({"version": 1, "spreads": [)" + spreads + "]}");
  Write(u"out/out.article", "earlier");
  // Waits until the first page's image stands in the temporary folder, so the interrupt arrives in
  // the middle of the work. `kill -0` sends nothing and just asks whether the process lives, which
  // ends the loop if the export dies early. `wait` passes on its status.
  const Outcome outcome = Shell(R"(
    broadsheet export pictures/long.lecd -o out/out.article --format png &
    while kill -0 $! && ! ls "$TMPDIR"/*/*/asset_P1.png >/dev/null 2>&1; do sleep 0.01; done
    kill -INT $!; wait $!)");
  EXPECT_EQ(outcome.status, 130);
  EXPECT_EQ(outcome.err, "The export was cancelled.\n");
  // No draft may be left beside the earlier article.
  EXPECT_THAT(FilesBelow(Path(u"out")), ElementsAre("out.article"));
  EXPECT_EQ(Read(Path(u"out/out.article")), "earlier");
}

TEST_F(ExportCommand, ShowsProgressOnATerminalAndTakesItAwayAgain) {
  // `script` provides the terminal, and its -e passes on the command's status. Its own record goes
  // to /dev/null, as the screen's text also comes out here.
  const Outcome outcome = Shell(
      "TERM=xterm script -qec 'broadsheet export tides.lecd -o out.article --format png' "
      "/dev/null");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_THAT(outcome.out, HasSubstr("% Page 1"));
  // Back to the start of the line and erase to its end. As the last thing written, it leaves no
  // bar on the screen.
  EXPECT_TRUE(outcome.out.ends_with("\r\x1b[K")) << outcome.out;
}

TEST_F(ExportCommand, ShowsOneBarForTheWholeRunThatOnlyGrows) {
  std::string spreads = R"({"pages": [{"size": [300, 400]}]})";
  for (int more = 0; more < 5; ++more) spreads += R"(, {"pages": [{"size": [300, 400]}]})";
  Write(u"six.lecd", R"({"version": 1, "spreads": [)" + spreads + "]}");
  const Outcome outcome = Shell(
      "TERM=xterm script -qec 'broadsheet export six.lecd -o out.article --format png' /dev/null");
  ASSERT_EQ(outcome.status, 0);

  std::vector<int> percents;
  // The bar ends in "] " and the percentage follows, so each redraw gives one number.
  for (std::size_t at = outcome.out.find("] "); at != std::string::npos;
       at = outcome.out.find("] ", at + 1)) {
    // atoi skips spaces and stops at the first character that is no digit, so " 42% Page 3" gives
    // 42.
    percents.push_back(std::atoi(outcome.out.c_str() + at + 2));
  }
  // More numbers than pages, so that the check of their order has something to judge.
  ASSERT_GT(percents.size(), 6U) << outcome.out;
  // Equal neighbours are allowed. A bar that began anew for each page would fall back and fail
  // here.
  EXPECT_TRUE(std::ranges::is_sorted(percents)) << testing::PrintToString(percents);
  // A row of zeros would count as sorted too.
  EXPECT_GT(percents.back(), 0);
}

}  // namespace
