/*
 * Lays out text frames described in JSON and compares the resulting lines, spans and glyphs with
 * positions worked out by hand. Each test passes its frame's members to LayOut, which opens a
 * one-page document around them, keeps a pointer to it in the fixture and returns the layout by
 * value. Many expected numbers rest on Liberation Mono at 10 points, where a glyph advances 6
 * points, so what fits a width can be counted. Where the bounds of lines and spans do not tell
 * enough, helpers walk the Pango glyph runs and add up their widths.
 */
#include "headless/text/text_layout.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <chrono>
#include <set>

#include "headless/document/command_processor.h"
#include "headless/document/model.h"
#include "headless/files/file_system.h"
#include "headless/text/shaped_text.h"
#include "host/page_geometry.h"
#include "support/documents.h"
#include "support/fonts.h"
#include "support/host_test.h"

namespace headless {
namespace {

/// Of every glyph of Liberation Mono at 10 points.
constexpr TWReal kAdvance = 6;
// Points by which a position may miss the computed one, far less than the 6 of a glyph, so text
// that stands one glyph off still fails.
constexpr TWReal kSlack = 0.05;

class TextLayoutTest : public test::HostTest {
 protected:
  // The members go into the JSON as they stand, so they must be a list without a trailing comma.
  // The font and size written here hold for runs that name none of their own. A further call opens
  // another document and points document_ at it, so items must be looked up after the call that
  // made them.
  TextLayout LayOut(std::string_view members) {
    document_ = &test::OpenDocument(
        Path(u"a.lecd"),
        test::OnePage(fmt::format(
            R"({{"type": "text", "id": "text", "font": "Liberation Mono", "size": 10, {}}})",
            members)));
    return *LayOutText(*FindNode(test::Item(*document_, u"text")));
  }

  IDocument* document_ = nullptr;
};

TEST_F(TextLayoutTest, FlowsThroughTheColumnsAndDropsWhatIsLeft) {
  // The JSON bounds are left, top, width and height, while a TWRect holds left, top, right and
  // bottom. Two columns share 110 less the gutter of 10, so each is 50 wide and holds eight glyphs
  // of 6 points. "two threé" needs nine, or 54 points, and so breaks between the columns. "four"
  // fills the fourth line, and the rest is dropped.
  const TextLayout layout = LayOut(R"("bounds": [10, 20, 110, 35], "columns": 2, "gutter": 10,
    "leading": 20, "runs": [{"text": "tide one "}, {"text": "two threé"}, {"text": " four five six seven eight"}])");
  EXPECT_EQ(layout.columns, (std::vector<TWRect>{{10, 20, 60, 55}, {70, 20, 120, 55}}));
  ASSERT_EQ(layout.lines.size(), 4);
  EXPECT_EQ(layout.lines[1].baseline, layout.lines[0].baseline + 20);

  // The second run ends one column and starts the next.
  const TextLine& third = layout.lines[2];
  EXPECT_EQ(third.column, 1);
  EXPECT_EQ(third.baseline, layout.lines[0].baseline);
  EXPECT_EQ(layout.lines[1].spans.at(0).run, 1);
  EXPECT_EQ(third.spans.at(0).run, 1);
  EXPECT_EQ(third.spans[0].text, u"threé");
  EXPECT_NEAR(third.spans[0].bounds.left, 70, kSlack);
  EXPECT_NEAR(third.spans[0].bounds.Width(), 5 * kAdvance, kSlack);
  EXPECT_EQ(third.spans[0].bounds.top, 20);
}

/// Where the advance of the last glyph of `line` but its spaces ends.
TWReal EndOfWords(const TextLayout& layout, const TextLine& line) {
  const char* bytes = pango_layout_get_text(layout.shaped->layout.get());
  // A line without any word keeps this value, its own left edge.
  TWReal end = line.bounds.left;
  for (const GlyphRun& run : layout.shaped->glyphRuns) {
    // Glyph runs of all lines lie in one list, and only the baseline tells them apart. Lines side
    // by side in two columns share a baseline, so this works for frames of one column.
    if (run.origin.y != line.baseline) continue;
    TWReal x = run.origin.x;
    const PangoGlyphString& glyphs = *run.glyphs->glyphs;
    for (int index = 0; index < glyphs.num_glyphs; ++index) {
      x += pango_units_to_double(glyphs.glyphs[index].geometry.width);
      // A log cluster counts bytes from the start of its Pango item, so the item's offset is added
      // to find the byte in the whole text. Spaces move x but not the end, which therefore stays
      // at the last word however many spaces hang after it.
      if (bytes[run.glyphs->item->offset + glyphs.log_clusters[index]] != ' ') end = x;
    }
  }
  return end;
}

/// The text library opened the font of what does not fit as well, so it is an input all the same.
TEST_F(TextLayoutTest, TheFontOfTextBeyondTheFrameIsAnInput) {
  // The frame has room for one line of six glyphs. "tide " takes 30 of its 40 points, and the bold
  // serif word does not fit in what is left.
  const TextLayout layout = LayOut(R"("bounds": [0, 0, 40, 12], "runs": [{"text": "tide "},
    {"text": "harbour", "font": "Liberation Serif", "bold": true}])");
  ASSERT_EQ(layout.lines.size(), 1);
  EXPECT_EQ(layout.lines[0].spans.size(), 1) << "the serif run finds no room";
  std::set<std::string> files;
  for (const LXFile& input : host::Service<FileSystem>().Record().Inputs()) {
    files.insert(ToUtf8(input.Name()));
  }
  EXPECT_THAT(files,
              testing::IsSupersetOf({"LiberationMono-Regular.ttf", "LiberationSerif-Bold.ttf"}));
}

TEST_F(TextLayoutTest, HangsEverySpaceAtTheBreakOfAJustifiedLine) {
  // Typed copy has two spaces after a full stop, in one run or at the change of runs.
  const std::pair<const char*, const char*> gaps[] = {
      {"  ", ""}, {" ", " "}, {"   ", ""}, {"  ", " "}};
  for (const auto& [before, after] : gaps) {
    std::string runs;
    for (int index = 0; index < 40; ++index) {
      // Regular and bold take turns, so each gap lies at a change of font. With two spaces before
      // and one after, "tide.  " meets " tide  " and three spaces stand between the words. The
      // first run gets no leading space, as that would belong to no gap.
      runs += fmt::format(R"({{"text": "{}tide{}{}", "font": "Liberation Serif"{}}},)",
                          index ? after : "", index % 3 ? "" : ".", before,
                          index % 2 ? R"(, "bold": true)" : "");
    }
    // Each run above ends in a comma, which JSON does not allow after the last element, so this
    // run closes the list without one.
    runs += R"({"text": "end."})";
    const TextLayout layout = LayOut(
        fmt::format(R"("bounds": [10, 0, 150, 400], "align": "justify", "runs": [{}])", runs));
    ASSERT_GT(layout.lines.size(), 4) << before << after;
    // The last line is left out, since justifying does not stretch it. The others must end at 160,
    // the left edge of 10 plus the width of 150.
    for (std::size_t index = 0; index + 1 < layout.lines.size(); ++index) {
      EXPECT_NEAR(EndOfWords(layout, layout.lines[index]), 160, 1) << before << after << index;
    }
  }
}

TEST_F(TextLayoutTest, AlignsItsLines) {
  // The expected edges are those of "cd". "ab cd" is five glyphs, or 30 points, which leaves 10 of
  // the 40 free. Flush left, "cd" starts after three glyphs at 18; centring moves it by 5 and
  // flush right by 10. Justified, the only gap takes all 10, so it lands where flush right puts
  // it.
  const std::tuple<const char*, TWReal, TWReal> cases[] = {
      {"left", 18, 30}, {"center", 23, 35}, {"right", 28, 40}, {"justify", 28, 40}};
  for (const auto& [align, left, right] : cases) {
    const TextLayout layout = LayOut(fmt::format(R"("bounds": [0, 0, 40, 50], "align": "{}",
      "runs": [{{"text": "ab "}}, {{"text": "cd"}}, {{"text": " efghi"}}])",
                                                 align));
    const TWRect span = layout.lines.at(0).spans.at(1).bounds;
    EXPECT_NEAR(span.left, left, kSlack) << align;
    EXPECT_NEAR(span.right, right, kSlack) << align;
  }
}

TEST_F(TextLayoutTest, FillsEveryJustifiedLineButTheLastWhateverRunsItHolds) {
  // Each word is a run of its own, so that lines break where one run gives way to another.
  const char* styles[] = {R"("bold": true)", R"("italic": true)", R"("color": "#aa2200")",
                          R"("link": {"url": "https://example.org/"})", R"("size": 11)"};
  const char* words[] = {"tide", "flats", "a",     "twice", "channel", "of",
                         "mud",  "pools", "birds", "out",   "sea",     "hour"};
  for (const char* style : styles) {
    for (const char* font : {"Liberation Mono", "Liberation Serif"}) {
      std::string runs;
      for (int index = 0; index < 36; ++index) {
        // Seven and twelve share no factor, so twelve runs use each word once, starting with tide,
        // pools, a and out. The space is part of the word's own run, which puts every possible
        // break at the end of a run.
        const std::string word = fmt::format("{} ", words[index * 7 % std::size(words)]);
        // Only odd runs carry the style, so each of these runs differs from its neighbours.
        runs += fmt::format(R"({{"text": "{}", "font": "{}"{}}},)", word, font,
                            index % 2 ? fmt::format(", {}", style) : "");
      }
      runs += R"({"text": "end."})";
      const TextLayout layout = LayOut(
          fmt::format(R"("bounds": [10, 0, 150, 400], "align": "justify", "runs": [{}])", runs));
      ASSERT_GT(layout.lines.size(), 4) << style;
      for (std::size_t index = 0; index + 1 < layout.lines.size(); ++index) {
        const TWRect& line = layout.lines[index].bounds;
        EXPECT_NEAR(line.left, 10, kSlack) << style << font << index;
        EXPECT_NEAR(line.right, 160, 1) << style << font << index;
      }
      // The right edge is at 160, so a last line that had been stretched would fail here.
      EXPECT_LT(layout.lines.back().bounds.right, 150) << style << font;
    }
  }
}

TEST_F(TextLayoutTest, RightToLeftTextKeepsTheSideThatItsAlignmentNames) {
  // The last line of a justified paragraph stands where the paragraph starts.
  enum class Side { kLeft, kCenter, kRight, kBoth };
  // Each entry holds the alignment, the side of the first line and the side of the last. Left and
  // right mean sides of the page even in Hebrew and Arabic; only the last justified line follows
  // the reading direction and stands at the right.
  const std::tuple<const char*, Side, Side> alignments[] = {
      {"left", Side::kLeft, Side::kLeft},
      {"center", Side::kCenter, Side::kCenter},
      {"right", Side::kRight, Side::kRight},
      {"justify", Side::kBoth, Side::kRight}};
  const char* texts[] = {"הגאות עולה על השטחים פעמיים ביום ויורדת שוב.",
                         "يرتفع المد فوق السهول مرتين في اليوم ثم ينحسر."};
  const TWRect column{30, 0, 230, 100};
  for (const char* text : texts) {
    for (const auto& [align, first, last] : alignments) {
      const TextLayout layout = LayOut(fmt::format(R"("bounds": [30, 0, 200, 100], "align": "{}",
        "runs": [{{"text": "{}", "font": "DejaVu Sans"}}])",
                                                   align, text));
      ASSERT_EQ(layout.lines.size(), 2) << text;
      // A last line of half the column or more would leave little free space to tell the sides
      // apart by.
      ASSERT_LT(layout.lines[1].bounds.Width(), column.Width() / 2) << text;
      // A line set to both sides passes through both checks with a distance of 0. A centred one
      // also passes through both, but there each distance is compared with the other.
      const auto expect = [&](const TWRect& line, Side side) {
        const TWReal left = line.left - column.left;
        const TWReal right = column.right - line.right;
        if (side != Side::kRight) {
          EXPECT_NEAR(left, side == Side::kCenter ? right : 0, kSlack) << text << align;
        }
        if (side != Side::kLeft) {
          EXPECT_NEAR(right, side == Side::kCenter ? left : 0, kSlack) << text << align;
        }
      };
      expect(layout.lines[0].bounds, first);
      expect(layout.lines[1].bounds, last);
      for (const TextLine& line : layout.lines) {
        EXPECT_EQ(line.spans.at(0).bounds.left, line.bounds.left) << text << align;
      }
    }
  }
}

/// From the left of the leftmost glyph of the bytes from `start` to `end` to the right of the
/// rightmost, in ink.
std::pair<TWReal, TWReal> InkOfBytes(const ShapedText& shaped, int start, int end) {
  // The ends start the wrong way round, so the first glyph with ink replaces both of them.
  std::pair<TWReal, TWReal> ink{1e9, -1e9};
  for (const GlyphRun& run : shaped.glyphRuns) {
    TWReal x = run.origin.x;
    const PangoGlyphString& glyphs = *run.glyphs->glyphs;
    for (int index = 0; index < glyphs.num_glyphs; ++index) {
      const PangoGlyphInfo& glyph = glyphs.glyphs[index];
      const int byte = run.glyphs->item->offset + glyphs.log_clusters[index];
      PangoRectangle box;
      pango_font_get_glyph_extents(run.glyphs->item->analysis.font, glyph.glyph, &box, nullptr);
      // A glyph belongs to the range by the byte where its cluster starts. Glyphs without ink,
      // such as spaces, have a box of no width and must not widen the result.
      if (byte >= start && byte < end && box.width > 0) {
        const TWReal left = x + pango_units_to_double(glyph.geometry.x_offset + box.x);
        ink = {std::min(ink.first, left),
               std::max(ink.second, left + pango_units_to_double(box.width))};
      }
      // Glyphs outside the range are counted too, because each glyph stands at the sum of the
      // widths before it.
      x += pango_units_to_double(glyph.geometry.width);
    }
  }
  return ink;
}

TEST_F(TextLayoutTest, ALinksBoxesCoverItsWholeClusters) {
  // The last vowel signs of these words belong to graphemes that span several clusters.
  const std::pair<const char*, const char*> words[] = {
      {"Lohit Devanagari", "हिन्दी"},  {"Lohit Devanagari", "भाषा"},
      {"Lohit Devanagari", "श्रीमान्"}, {"Loma", "น้ำขึ้น"},
      {"Scheherazade", "السهولِ"},     {"Liberation Serif", "office"}};
  for (const auto& [font, word] : words) {
    // A missing font would be replaced by another with other clusters, so its words are skipped.
    if (!test::HasFont(font)) continue;
    const TextLayout layout = LayOut(fmt::format(R"("bounds": [0, 0, 400, 100], "runs": [
      {{"text": "tide ", "font": "{0}", "size": 24}},
      {{"text": "{1}", "font": "{0}", "size": 24, "link": {{"url": "https://example.org/"}}}},
      {{"text": " flow", "font": "{0}", "size": 24}}])",
                                                 font, word));
    const TextSpan& link = layout.lines.at(0).spans.at(1);
    const std::vector<int>& starts = layout.shaped->runStarts;
    // The link is run 1, so its bytes go from the start of run 1 up to the start of run 2.
    const auto [left, right] = InkOfBytes(*layout.shaped, starts[1], starts[2]);
    // Ink may reach a little beyond the advance of its glyph, hence the 1.5 points of allowance on
    // either side.
    EXPECT_GE(left, link.bounds.left - 1.5) << font;
    EXPECT_LE(right, link.bounds.right + 1.5) << font;
    // The box must also reach the text after it, so that no part of the last cluster is left
    // between the two.
    EXPECT_GE(link.bounds.right, layout.lines[0].spans.at(2).bounds.left - kSlack) << font;
  }
}

TEST_F(TextLayoutTest, StandsAnchoredItemsOnTheBaselineAndMakesRoomForThem) {
  const TextLayout layout = LayOut(R"("bounds": [100, 200, 90, 60], "leading": 12, "runs": [
    {"text": "one\nab"}, {"item": {"type": "frame", "id": "mark", "bounds": [7, 7, 20, 30]}},
    {"text": "c\n"}, {"item": {"type": "frame", "bounds": [0, 0, 20, 30]}}])");
  // The line with the second frame is dropped: two frames of 30 points would fill the height of 60
  // alone, and the first line needs room as well.
  ASSERT_EQ(layout.lines.size(), 2);
  const TextLine& line = layout.lines[1];
  // Asked of the page geometry instead of the layout, which shows that the item itself was moved.
  // Its own position of 7, 7 does not count, only its size: it starts after "ab", at 112.
  const TWRect mark =
      host::Geometry().GetBoundsInSpread(test::Item(*document_, u"mark"), BoundsKind::kPath);
  EXPECT_NEAR(mark.left, 100 + 2 * kAdvance, kSlack);
  EXPECT_NEAR(mark.top, layout.lines[0].bounds.bottom, kSlack);
  EXPECT_NEAR(mark.bottom, line.baseline, kSlack);
  EXPECT_NEAR(line.spans.at(2).bounds.left, mark.right, kSlack);
  // Index 1 is the second anchored item, which found no room and so has no shift.
  EXPECT_FALSE(layout.anchorShifts.at(1));
}

TEST_F(TextLayoutTest, LaidOutAheadIsWhatTheDrawingFindsKept) {
  // Anchored items too are part of what a layout is kept by.
  LayOut(R"("bounds": [100, 200, 90, 60], "runs": [
    {"text": "one ab"}, {"item": {"type": "frame", "bounds": [7, 7, 20, 30]}}, {"text": "c"}])");
  const Node& frame = *FindNode(test::Item(*document_, u"text"));
  // LayOut has already laid out this frame, so there is nothing left to do and the answer is
  // false.
  EXPECT_FALSE(LayOutTextAhead(frame));

  TWRect wider = frame.properties->bounds;
  wider.right += 10;
  Change(*document_, frame.properties->bounds, wider);
  // The new width no longer matches the kept layout, so one is made; the call after it finds that
  // one.
  EXPECT_TRUE(LayOutTextAhead(frame));
  EXPECT_FALSE(LayOutTextAhead(frame));
}

TEST_F(TextLayoutTest, CountsTheCharactersThatFindNoRoom) {
  // One line of ten glyphs has room, and breaks show nothing.
  const std::pair<const char*, std::size_t> cases[] = {
      {R"("runs": [{"text": "tide one\ntwo"}])", 3},
      {R"("runs": [{"text": "tide\nébb ✓ ½\r\n"}, {"text": "flow"}])", 11},
      {R"("runs": [{"text": "tide\n"}, {"item": {"type": "frame", "bounds": [0, 0, 5, 5]}}])", 1},
      {R"("runs": [{"text": "tide one"}, {"text": "\n"}])", 0},
      {R"("columns": 9, "gutter": 500, "runs": [{"text": "a\n"}, {"text": "bc"}])", 3},
      // These break no line, and show as boxes for their codes.
      {R"("runs": [{"text": "tide\nb\u000bc\u000cd\u0085e"}])", 7},
      {R"("runs": [{"text": "tide\nb\u2028c\u2029d\re"}])", 4},
  };
  for (const auto& [runs, hidden] : cases) {
    EXPECT_EQ(LayOut(fmt::format(R"("bounds": [0, 0, 60, 12], {})", runs)).hiddenCharacters, hidden)
        << runs;
  }
}

#ifdef __SANITIZE_THREAD__
// The thread checker slows the layout thirtyfold and more, so its pace tells nothing there.
constexpr bool kPaceCounts = false;
#else
// Only the time limit depends on this; the colours are checked either way.
constexpr bool kPaceCounts = true;
#endif

// Equal fonts side by side, in colours that take turns, and far more runs than the frame shows.
TEST_F(TextLayoutTest, GivesEachRunOfGlyphsTheColourOfItsOneRunHoweverManyRunsThereAre) {
  // Laid out in under a second, where Pango took most of a minute with a colour given to each.
  constexpr int kRuns = 60'000;
  std::string runs;
  for (int run = 0; run < kRuns; ++run) {
    runs += fmt::format(R"({}{{"text": "ab ", "color": "{}"}})", run == 0 ? "" : ",",
                        run % 2 == 0 ? "#ff0000" : "#0000ff");
  }
  const auto start = std::chrono::steady_clock::now();
  const TextLayout layout = LayOut(R"("bounds": [0, 0, 200, 100], "runs": [)" + runs + "]");
  if (kPaceCounts) {
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  }

  const ShapedText& shaped = *layout.shaped;
  // Makes sure that the loop below has glyphs to look at.
  ASSERT_GT(shaped.glyphRuns.size(), 10);
  for (const GlyphRun& glyphs : shaped.glyphRuns) {
    const PangoItem& item = *glyphs.glyphs->item;
    // RunAt turns a byte of the text into the index of its run, whose parity gives the colour:
    // even is red, odd is blue. First and last byte must agree, or one stretch of glyphs would
    // need two colours.
    const std::size_t run = shaped.RunAt(item.offset);
    ASSERT_EQ(shaped.RunAt(item.offset + item.length - 1), run);
    EXPECT_EQ(glyphs.color, (run % 2 == 0 ? Color{.red = 255} : Color{.blue = 255})) << run;
  }
}

TEST_F(TextLayoutTest, CopesWithOddText) {
  EXPECT_TRUE(LayOut(R"("runs": [])").lines.empty());
  EXPECT_TRUE(LayOut(R"("columns": 9, "gutter": 500, "runs": [{"text": "a"}])").lines.empty());
  EXPECT_TRUE(LayOut(R"("runs": [{"text": "a", "size": 1e4}])").lines.empty());
  // In a raw string the escapes reach the JSON parser, which turns them into a null character and
  // two line breaks.
  const TextLayout layout = LayOut(
      R"("runs": [{"text": ""}, {"text": "a\u0000b\n\nשלום", "font": "No Such Font"}, {"text": ""}])");
  ASSERT_EQ(layout.lines.size(), 3);
  // The null character shows as a space, and the empty run before it leaves no span, so index 0 is
  // the run with text.
  EXPECT_EQ(layout.lines[0].spans.at(0).text, u"a b");
  // The line between the two breaks is kept although it holds nothing.
  EXPECT_TRUE(layout.lines[1].spans.empty());
  EXPECT_GT(layout.lines[2].spans.at(0).bounds.Width(), 0);
}

}  // namespace
}  // namespace headless
