/*
 * Exports one-page documents and checks how button actions, item states, media and export handlers
 * show up in the page and its style sheet. Expected rules hold "$id" references, which WithStems
 * turns into the stems of the document just exported, so the checks do not depend on generated
 * names. StyleSheet folds whitespace, which lets one expected string run across several
 * declarations. The checks read files of the latest export, so they must come before the next one.
 */
#include <gmock/gmock.h>

#include "headless/document/model.h"
#include "library_test.h"
#include "support/images.h"
#include "support/xpath.h"

namespace test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

using HtmlEffectsTest = HtmlLibraryTest;

// A list of items without its brackets or a trailing comma, so that a test can append an item by
// starting with a comma. The ids keep to lowercase letters, since WithStems ends an id at any
// other character.
constexpr char kTargets[] = R"(
  {"type": "multiState", "id": "slides", "active": 1,
   "states": [{"name": "a", "items": []}, {"name": "b", "items": []}]},
  {"type": "multiState", "id": "popup", "hiddenUntilTriggered": true, "states": [{"name": "a", "items": [
    {"type": "frame", "items": [{"type": "sound", "url": "https://a.org/b", "playOnLoad": true}]}]}]},
  {"type": "frame", "id": "screen", "items": [
    {"type": "movie", "id": "film", "url": "https://a.org/b.mp4", "playOnLoad": true, "delay": 0.5}]},
  {"type": "frame", "items": [{"type": "movie", "id": "old", "url": "https://a.org/b.avi"}]})";

TEST_F(HtmlEffectsTest, ActionsBecomeTriggers) {
  // Each pair holds the actions of one button and the triggers expected from them. Actions on the
  // same event share one "/mouseup", and another event follows after a comma. State 0 becomes
  // "_S1", as the names count from one. With a single page, lastPage leads to page 1 and nextPage
  // gives nothing. The last case gathers actions without effect, such as state 2 of an item that
  // has only states 0 and 1; the property is then written with an empty value.
  const std::pair<std::string, std::string> cases[] = {
      {R"({"do": "goToState", "target": "slides", "state": 0})", "set($slides_S1)/mouseup"},
      {R"({"do": "nextState", "target": "slides"},
          {"do": "previousState", "target": "slides", "loop": false, "on": "press"})",
       "next-wrap($slides_eg)/mouseup,previous($slides_eg)/mousedown"},
      {R"({"do": "nextState", "target": "popup"})",
       "set($popup_show) next-wrap($popup_eg)/mouseup"},
      {R"({"do": "hide", "target": "screen"}, {"do": "show", "target": "slides", "enabled": false})",
       "set($screen_hide)/mouseup"},
      {R"({"do": "movie", "target": "screen", "mode": "pause"})",
       "set($film_paused) remove($film_running)/mouseup"},
      {R"({"do": "goToUrl", "url": "http://a/(b),c;}"}, {"do": "lastPage"})",
       "goto(http%3A%2F%2Fa%2F%28b%29%2Cc%3B%7D) goto(%23page-1)/mouseup"},
      {R"({"do": "goToState", "target": "slides", "state": 2}, {"do": "nextPage"},
          {"do": "movie", "target": "old"}, {"do": "nextState", "target": "screen"})",
       ""},
  };
  for (const auto& [actions, triggers] : cases) {
    const IDocument& document = ExportItems(
        std::string(kTargets) + R"(, {"type": "button", "id": "b", "normal": [], "actions": [)" +
        actions + "]}");
    // Parentheses, commas, semicolons and braces have a meaning in this rule, so the URL case
    // expects them percent-encoded: "(b)" arrives as "%28b%29".
    EXPECT_THAT(
        StyleSheet(),
        HasSubstr(WithStems(
            document, "@-epubx-partition $b_region class($b_class) { -orvex-trigger-effect: " +
                          triggers + "; }")));
  }
}

TEST_F(HtmlEffectsTest, StatesAndMediaGetTheirEffects) {
  const IDocument& document = ExportItems(kTargets);
  // Slides starts at state index 1, hence "!initial" after "_S2". The strings that begin with a
  // height end in the next rule's selector, which ties the hidden declaration to the rule just
  // before it.
  for (const char* expected : {
           "@-orvex-effect-group $slides_eg:$slides_S1,$slides_S2!initial {}",
           "@-orvex-effect $slides_S1 { .$slides.0_class { visibility: inherit; } "
           ".$slides.1_class { visibility: hidden; } }",
           "height: 1024px; visibility: hidden; } .$slides.1_class {",
           "height: 1024px; visibility: hidden; } .$popup.0_class {",
           "-orvex-initial-effect: 0.5s remove($film_paused) reset($film_running);",
           "@-orvex-effect $film_running { .$screen_class { -orvex-media-play-state: running; } }",
       }) {
    EXPECT_THAT(StyleSheet(), HasSubstr(WithStems(document, expected)));
  }
  // Exactly one match is allowed. The sound also asks to play on load, but sits in a popup that is
  // hidden until triggered.
  EXPECT_THAT(XPathAll(Page(), "//*[@autoplay]/@src"), ElementsAre("https://a.org/b.mp4"));
  EXPECT_EQ(XPath(Page(), "count(//video)"), "1");
}

TEST_F(HtmlEffectsTest, HandlersHearItemsInOrderAndChangeWhatIsWritten) {
  std::vector<std::string> heard;
  // Notes handler, event number and item id: "late14all" is the late handler on event 14 for
  // "all". When the document is complete the id is empty, which leaves "late24".
  const auto log = [&](const char* who, LoomExportContext& context, LoomEvent event) {
    const WideString& id = headless::FindNode(context.GetCurrentPageItem())->properties->id;
    heard.push_back(who + std::to_string(event) + ToUtf8(id));
    return id;
  };
  AddHandler({kLoomEventItemExportMode, kLoomEventDocumentComplete}, 1,
             [&](LoomExportContext& context, LoomEvent event) {
               log("late", context, event);
               context.GetDocumentRoot().SetProperty(u"seen", u"yes");
               return LoomAnswer::kHandled;
             });
  // Added second, but its lower priority lets it hear an event before the late handler.
  AddHandler({kLoomEventItemStart, kLoomEventItemExportMode, kLoomEventItemEnd}, -1,
             [&](LoomExportContext& context, LoomEvent event) {
               if (log("", context, event) != u"flat" || event != kLoomEventItemExportMode) {
                 return LoomAnswer::kHandled;
               }
               // The answer kTakenOver ends the round for this event, so "late14flat" is never
               // heard.
               context.GetModeStack().push_back(HtmlExportMode::kFlattened);
               return LoomAnswer::kTakenOver;
             });

  ExportItems(R"({"type": "group", "id": "all", "items": [
    {"type": "frame", "id": "flat", "bounds": [50, 50, 20, 20], "fill": "#ff0000",
     "transform": [1, 0, 0, 1, 7, 7],
     "items": [{"type": "frame", "id": "in", "bounds": [60, 50, 10, 20], "fill": "#0000ff"}]}]})");
  // Events do not nest: the group's "22all" comes before its child's "13flat". The frame "in" is
  // not heard at all, because its parent is drawn as one picture.
  EXPECT_THAT(heard, ElementsAre("13all", "14all", "late14all", "22all", "13flat", "14flat",
                                 "22flat", "late24"));
  EXPECT_THAT(StyleSheet(), HasSubstr("seen: yes;"));
  const Picture picture = DecodeImage(Resource(XPath(Page(), "//img/@src")));
  // Blue covers the right half of the 20 by 20 frame, from x = 60 - 50 = 10 on. That leaves 10 *
  // 20 = 200 red pixels; the move by 7 cuts none off.
  EXPECT_EQ(picture.Count(kRed), 200);
  EXPECT_EQ(picture.At(15, 10), kBlue);

  host::HtmlUtils().SetWritesPageTemplates(false);
  ExportItems("");
  EXPECT_THAT(StyleSheet(), Not(HasSubstr("-epubx-")));
}

}  // namespace
}  // namespace test
