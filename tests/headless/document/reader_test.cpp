/*
 * Writes small JSON documents to disk, opens them through host::Documents() and checks what comes
 * back: a one-line problem for a refused document, or a document with its warnings. The tests of a
 * limit try both sides of it, a document just past the limit that must be refused and one at or
 * under it that must open. The later tests look behind an opened document, at the styles, links
 * and states in its model. The last one also lays out the text and reads the notices that this
 * leaves in the Alerts service.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "headless/document/document.h"
#include "headless/document/model.h"
#include "headless/text/text_layout.h"
#include "headless/ui/alerts.h"
#include "support/documents.h"
#include "support/host_test.h"

namespace test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;
using testing::UnorderedElementsAre;

class ReaderTest : public HostTest {
 protected:
  // The same name is written again on every call, which is why the expected problems below can
  // begin with "tides.lecd: ".
  OpenedDocument Open(std::string_view json) {
    return host::Documents().Open(Write(u"tides.lecd", json));
  }
};

// The text is appended whole each time, so Repeated("]}", 2) is "]}]}", and a count of zero gives
// an empty string.
std::string Repeated(std::string_view text, int count) {
  std::string repeated;
  for (int i = 0; i < count; ++i) repeated += text;
  return repeated;
}

TEST_F(ReaderTest, AFaultInAnItemIsReportedWithItsPlace) {
  // Each pair is an item and what the problem says after the item's own place. A text that starts
  // with a colon is a fault of the item itself; one that starts with a slash goes on to the key or
  // list entry at fault, as "/bounds/2" does for the third value of the bounds.
  const std::pair<std::string_view, std::string_view> faults[] = {
      {R"({"type": "frame", "colour": "#000000"})", R"(: unknown key "colour")"},
      {R"({"type": "image", "file": "a.png", "fill": "#000000"})", R"(: unknown key "fill")"},
      {R"({"type": "image"})", R"(: the key "file" is missing)"},
      {R"({"type": "blob\n"})", R"(/type: "blob\n" is not one of "frame", "group")"},
      {R"([])", ": expected an object"},
      {R"({"type": "frame", "items": [], "items": []})", "/items: the key is there twice"},
      {R"({"type": "frame", "bounds": [0, 0, 1]})", "/bounds: expected a list of 4 values"},
      {R"({"type": "frame", "bounds": [0, 0, -1, 1]})", "/bounds/2: expected a number from 0 to"},
      {R"({"type": "frame", "bounds": [1e300, 0, 1, 1]})", "/bounds/0: expected a number from"},
      {R"({"type": "frame", "opacity": "half"})", "/opacity: expected a number"},
      {R"({"type": "frame", "fill": "#12345g"})", "/fill: expected a colour"},
      {R"({"type": "frame", "fill": "red"})", "/fill: expected a colour"},
      {R"({"type": "frame", "labels": {"a\n": 1}})", R"(/labels/a\n: expected a text)"},
      {R"({"type": "frame", "layer": "Top"})", R"(/layer: no layer is called "Top")"},
      {R"({"type": "frame", "layer": 1})", "/layer: expected a number from 0 to 0"},
      {R"({"type": "frame", "id": "first"})",
       R"(/id: "first" is already the id of /spreads/0/pages/0/items/0)"},
      {R"({"type": "frame", "link": {"url": "a", "page": 1}})", "/link: a link has either"},
      {R"({"type": "text", "runs": [], "columns": 1.5})", "/columns: expected a whole number"},
      {R"({"type": "text", "runs": [{"item": {}}]})", R"(/runs/0/item: the key "type" is missing)"},
      {R"({"type": "multiState", "states": []})", "/states: expected at least one state"},
      {R"({"type": "multiState", "states": [{}], "active": 1})", "/active: expected a number from"},
      {R"({"type": "button", "normal": [], "actions": [{"do": "nextPage", "url": "a"}]})",
       R"(/actions/0: unknown key "url")"},
      {R"({"type": "button", "normal": [], "actions": [{"do": "show", "target": "nobody"}]})",
       R"(/actions/0/target: no item has the id "nobody")"},
  };
  for (const auto& [item, problem] : faults) {
    // The item goes in second, behind a sound frame, so its place ends in items/1, and the id
    // "first" is already taken for the row that uses it again. Doubled braces are literal ones to
    // fmt; the braces inside the item are left alone, because it is an argument and not part of
    // the format.
    const OpenedDocument opened =
        Open(OnePage(fmt::format(R"({{"type": "frame", "id": "first"}}, {})", item)));
    // For the first row the whole start is: tides.lecd: /spreads/0/pages/0/items/1: unknown key
    // "colour". Matching the start leaves the rest free, such as the upper end of a range.
    EXPECT_THAT(opened.problem,
                StartsWith(fmt::format("tides.lecd: /spreads/0/pages/0/items/1{}", problem)));
  }
  // A refused document must not stay behind in the list of open ones.
  EXPECT_THAT(host::Documents().GetDocuments(), testing::IsEmpty());
}

TEST_F(ReaderTest, AFaultInTheWholeIsOneLine) {
  // The JSON is held as std::string because some rows are built at run time, and a view of what
  // Repeated returns would dangle. Some rows also fix which fault is told: version 2 is refused
  // for its version and not for the unknown key "news", and a million open brackets for their
  // depth and not for being unclosed. The groups are closed properly, so their 65 levels are the
  // fault there.
  const std::pair<std::string, std::string_view> faults[] = {
      {"", "not valid JSON"},
      {"{\"version\": 1,\n\"spreads\": [", "not valid JSON: parse error at line 2"},
      {"{\"version\": \"\xff\"}", "not valid JSON"},
      {R"({"version": 1e999})", "not valid JSON: number overflow"},
      {R"({"version": 2, "news": 1})", "/version: version 2 cannot be read"},
      {R"({"version": 1})", R"(the key "spreads" is missing)"},
      {R"({"version": 1, "spreads": [{"pages": []}]})", "/spreads/0/pages: expected at least one"},
      {R"({"version": 1, "spreads": [{"pages": [{"size": [1, 1], "master": "A"}]}]})",
       R"(/spreads/0/pages/0/master: no master has the id "A")"},
      {OnePage("", R"("layers": [{"name": "A"}, {"name": "A"}])"), "/layers/1: another layer"},
      {Repeated("[", 1'000'000), "the values are nested too deeply"},
      {OnePage(Repeated(R"({"type": "group", "items": [)", 65) + Repeated("]}", 65)),
       "/items/0: the items are nested too deeply"},
  };
  for (const auto& [json, problem] : faults) {
    // The problem has to stay on one line even where the JSON spans two or the parser's own
    // message might bring a line break along.
    EXPECT_THAT(Open(json).problem, testing::AllOf(StartsWith("tides.lecd: "), HasSubstr(problem),
                                                   testing::Not(HasSubstr("\n"))));
  }
  // Neither of these gets as far as the JSON: the first names no file, and the second is a folder,
  // which is told in the system's words.
  EXPECT_EQ(host::Documents().Open(Path(u"no.lecd")).problem, "no.lecd: there is no such file");
  EXPECT_EQ(host::Documents().Open(Path()).problem, "work: Is a directory");
}

TEST_F(ReaderTest, TextWithAStretchTooLongToBreakIsRefusedWhereverItsRunsSplitIt) {
  // Two runs of 6,000 make an unbroken stretch of 12,000, though each is under the limit of 10,000
  // by itself. The check therefore has to measure across the border between runs. With a space
  // between the halves, the longest stretch is 6,000 again.
  const std::string half = Repeated("x", 6'000);
  EXPECT_THAT(Open(OnePage(fmt::format(R"({{"type": "text", "runs": [{{"text": "{0}"}},
                                          {{"text": "{0}"}}]}})",
                                       half)))
                  .problem,
              HasSubstr("/items/0/runs: the text has a stretch of more than 10,000 characters "
                        "where no line may break"));
  // Words as long as that, apart, and a script that breaks between its characters, are read.
  EXPECT_TRUE(
      Open(OnePage(fmt::format(R"({{"type": "text", "runs": [{{"text": "{0} {0}"}}]}})", half)))
          .document);
  // These are 20,000 characters without a space, twice the limit, and still accepted, so a stretch
  // has to be measured by where lines may break and not by spaces.
  EXPECT_TRUE(Open(OnePage(R"({"type": "text", "runs": [{"text": ")" +
                           Repeated("\u6f6e\u6c50", 10'000) + R"("}]})"))
                  .document);
}

TEST_F(ReaderTest, ATextFrameHoldsHalfAMillionCharactersAndTwoThousandParagraphsAtMost) {
  // Each in a file of its own, so that none is taken for one opened before.
  int documents = 0;
  const auto open = [&](const std::string& characters) {
    // The run "x" in front counts too. "tide " 100,000 times is 500,000 characters, which makes
    // 500,001 with the "x"; dropping one character makes exactly 500,000, which is read.
    const std::string json =
        OnePage(R"({"type": "text", "runs": [{"text": "x"}, {"text": ")" + characters + R"("}]})");
    return host::Documents().Open(Write(FromUtf8(fmt::format("{}.lecd", ++documents)), json));
  };
  EXPECT_THAT(open(Repeated("tide ", 100'000)).problem,
              HasSubstr("/items/0/runs: a text frame holds at most 500,000 characters"));
  EXPECT_TRUE(open(Repeated("tide ", 100'000).substr(1)).document);
  // A carriage return with a line feed ends one paragraph, and either alone ends one too.
  for (const char* end : {R"(\n)", R"(\r)", R"(\r\n)", R"(\u2029)"}) {
    // The ends are JSON escapes, a backslash and a letter or code, which the JSON parser turns
    // into the real characters. The trace therefore shows them legibly.
    SCOPED_TRACE(end);
    // The empty paragraph after the last end counts: 2,000 ends make 2,001 paragraphs, and 1,999
    // make the 2,000 that are allowed. Were "\r\n" counted as two ends, the accepted case would
    // fail for it.
    EXPECT_THAT(open(Repeated(std::string("ebb") + end, 2'000)).problem,
                HasSubstr("/items/0/runs: a text frame holds at most 2,000 paragraphs"));
    EXPECT_TRUE(open(Repeated(std::string("ebb") + end, 1'999)).document);
  }
}

TEST_F(ReaderTest, ATextFrameHoldsAThousandAnchoredItemsAtMost) {
  // Run 0 is the text "x", so the nth item stands in run n, and the first one too many, item
  // 1,001, is reported at runs/1001.
  const auto text = [](int items) {
    std::string runs = R"({"text": "x"})";
    for (int item = 0; item < items; ++item) {
      runs += R"(, {"item": {"type": "frame", "bounds": [0, 0, 3, 3]}})";
    }
    return OnePage(R"({"type": "text", "runs": [)" + runs + "]}");
  };
  EXPECT_THAT(
      Open(text(1'001)).problem,
      HasSubstr("/items/0/runs/1001/item: a text frame holds at most 1,000 anchored items"));
  EXPECT_TRUE(Open(text(1'000)).document);
}

TEST_F(ReaderTest, AChainOfMastersHasAnEnd) {
  // Gives the "pages" member without braces around it, so that it fits into a master and into a
  // spread alike.
  const auto page = [](int master) {
    return fmt::format(R"("pages": [{{"size": [9, 9], "master": "{}"}}])", master);
  };
  // Master "0" has no master, and each later one is based on the one before. Both documents hold
  // all 33 masters; what differs is where the spread's page enters the chain. From "32" it passes
  // through 33 masters and is refused, from "31" through 32 and is read.
  std::string masters = R"({"id": "0", "pages": [{"size": [9, 9]}]})";
  for (int id = 1; id <= 32; ++id)
    masters += fmt::format(R"(, {{"id": "{}", {}}})", id, page(id - 1));
  const auto basedOn = [&](int master) {
    return Open(fmt::format(R"({{"version": 1, "spreads": [{{{}}}], "masters": [{}]}})",
                            page(master), masters));
  };
  EXPECT_THAT(basedOn(32).problem, HasSubstr("/spreads/0/pages/0/master: too many masters"));
  EXPECT_TRUE(basedOn(31).document);
}

TEST_F(ReaderTest, RunsInheritTheirFramesStyleAndStatesKeepTheirNumbers) {
  const IDocument& document = *Open(OnePage(R"(
      {"type": "text", "id": "story", "size": 16, "color": "#10203040", "runs": [
        {"text": "a", "bold": true}, {"item": {"type": "frame"}},
        {"text": "b", "size": 9, "color": "#ffeedd", "link": {"document": "other.lecd"}}]},
      {"type": "button", "id": "button", "normal": [], "down": []})"))
                                   .document;

  const auto& runs = headless::FindContent<headless::Text>(Item(document, u"story"))->runs;
  const auto style = [](TWReal size, headless::Color color, bool bold) {
    // FieldsAre matches the fields in the order in which the struct declares them and needs one
    // matcher for each, so a field added to the style has to be added here.
    return testing::FieldsAre(u"Liberation Sans", size, color, bold, false);
  };
  // The first run takes size and colour from the frame, with the last two digits of "#10203040" as
  // alpha. The third overrides both, its six-digit colour gets an alpha of 0xff, and the bold of
  // the first run does not carry over to it.
  EXPECT_THAT(runs[0].style, style(16, {0x10, 0x20, 0x30, 0x40}, true));
  // The number counts anchored items and not runs: the frame is the first item, though it stands
  // in run 1.
  EXPECT_EQ(runs[1].item, 0);
  EXPECT_THAT(runs[2].style, style(9, {0xff, 0xee, 0xdd, 0xff}, false));
  EXPECT_EQ(runs[2].link, (headless::Hyperlink{.page = 0, .document = u"other.lecd"}));

  const headless::Node& button = *headless::FindNode(Item(document, u"button"));
  // The state is known by its number, so code that looks for the down state need not rely on its
  // place among the children.
  EXPECT_EQ(button.children.at(1)->As<headless::State>()->number, headless::Button::kDown);
}

TEST_F(ReaderTest, OpeningWarnsOnceOfEachMissingFileAndFont) {
  // An empty file is no image, yet it gives no warning, because opening asks just whether the file
  // is there.
  Write(u"there.png", "");
  const OpenedDocument opened = Open(OnePage(R"(
      {"type": "image", "file": "there.png"},
      {"type": "image", "file": "gone.png"}, {"type": "image", "file": "./gone.png"},
      {"type": "movie", "file": "vault://films/1"},
      {"type": "text", "font": "Harbour Gothic", "runs": [{"text": "a"}, {"text": "b"},
        {"text": "c", "font": "liberation serif"}, {"text": "d", "font": "monospace"}]})"));
  ASSERT_TRUE(opened.document);
  // "gone.png" and "./gone.png" are one file, and the two runs in Harbour Gothic share one font,
  // so each pair gives one warning. The vault address, the font name in lower case and "monospace"
  // give none.
  EXPECT_THAT(opened.warnings, ElementsAre(HasSubstr("/gone.png\" is missing"),
                                           HasSubstr("font \"Harbour Gothic\" is missing")));
}

TEST_F(ReaderTest, LayingOutTellsOnceOfEachTextFrameOnAPageThatHasNoRoomForAllItsText) {
  // A line of Liberation Mono at 10 points, in a frame with room for one.
  const auto text = [](std::string_view more, std::string_view runs) {
    // What is passed as `more` lands between two keys, so it has to bring its own comma and space,
    // or be empty.
    return fmt::format(R"({{"type": "text", {}"bounds": [0, 0, 60, 12], "font": "Liberation Mono",
        "size": 10, "runs": [{}]}})",
                       more, runs);
  };
  // The arguments fill the places in order: the master's frame, the two frames of page 1, then the
  // frame inside the group on page 2.
  const OpenedDocument opened = Open(fmt::format(
      R"({{"version": 1,
      "masters": [{{"id": "A", "pages": [{{"size": [99, 99], "items": [{}]}}]}}],
      "spreads": [{{"pages": [{{"size": [99, 99], "master": "A", "items": [{}, {}]}}]}},
                  {{"pages": [{{"size": [99, 99], "master": "A", "items": [
                    {{"type": "group", "items": [{}]}}]}}]}}]}})",
      text(R"("name": "Page number", )", R"({"text": "page\n1"})"),
      text("", R"({"text": "tide one"})"), text(R"("id": "lede", )", R"({"text": "tide\ntwo"})"),
      text("", R"({"text": "ebb\n"}, {"text": "and flow"})")));
  ASSERT_TRUE(opened.document) << opened.problem;
  EXPECT_THAT(opened.warnings, IsEmpty()) << "opening lays out no text";
  // Laid out twice, as a page and its thumbnail are, a frame is told of once.
  for (int time = 0; time < 2; ++time) {
    for (const headless::Node* node : headless::Document::Of(*opened.document).GetModel().nodes) {
      if (node->kind == ItemKind::kText) headless::LayOutText(*node);
    }
  }
  // "tide one" fits its line and is not told of. The master's frame is told of once for each page
  // that shows it. The line break is not counted among what is left out: "tide\ntwo" loses 3
  // characters, not 4. The order of the notices is left open.
  EXPECT_THAT(
      host::Service<headless::Alerts>().Notices(),
      UnorderedElementsAre(u"tides.lecd: page 1: the text frame \"lede\" has no room for 3 "
                           "characters, which are left out",
                           u"tides.lecd: page 1: the text frame \"Page number\" has no room for 1 "
                           "character, which is left out",
                           u"tides.lecd: page 2: a text frame has no room for 8 characters, which "
                           "are left out",
                           u"tides.lecd: page 2: the text frame \"Page number\" has no room for 1 "
                           "character, which is left out"));
}

}  // namespace
}  // namespace test
