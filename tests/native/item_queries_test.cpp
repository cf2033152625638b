/*
 * Checks the queries that exports put to a document's items: which media can be played, which
 * buttons reach which state, and what lies inside what. Most tests describe a page as JSON, open
 * it as a document and look items up by their id. The test of setting strings needs no document
 * and runs without the fixture.
 */
#include "native/item_queries.h"

#include <gmock/gmock.h>

#include "support/documents.h"
#include "support/host_test.h"

namespace brod {
namespace {

using testing::ElementsAre;

// Open must run before Item, which dereferences the document that Open stored.
class ItemQueriesTest : public test::HostTest {
 protected:
  void Open(std::string_view items) {
    document_ = &test::OpenDocument(Path(u"a.lecd"), test::OnePage(items));
  }
  UIDRef Item(WideView id) const { return test::Item(*document_, id); }

 private:
  IDocument* document_ = nullptr;
};

// The value ends at a separator, and exactly one separator character goes with it: "\r\n" loses
// its "\r" and keeps the "\n". A setting at the very end with an empty value stays in the string,
// as does a string without the key.
TEST(ExtractSettingValueTest, TakesTheSettingWithTheSeparatorAfterIt) {
  const struct {
    WideView before, key, value, after;
  } kCases[] = {
      {u"SS_autoStart=true;SS_loop=2", u"SS_autoStart=", u"true", u"SS_loop=2"},
      {u"SS_autoStart=true;SS_loop=2", u"SS_loop=", u"2", u"SS_autoStart=true;"},
      {u"a=1\r\nb=2", u"a=", u"1", u"\nb=2"},
      {u"a=&b=2", u"a=", u"", u"b=2"},
      {u"SS_loop=", u"SS_loop=", u"", u"SS_loop="},
      {u"a=1", u"b=", u"", u"a=1"},
  };
  for (const auto& each : kCases) {
    // The call edits its argument, so each case works on a copy.
    TWString settings(each.before);
    EXPECT_EQ(ExtractSettingValue(settings, each.key), each.value);
    EXPECT_EQ(settings, each.after);
  }
}

// For files the extension decides. A movie with a URL passes even as .flv, which fails as a file,
// while a sound with a URL fails even as .mp3.
TEST_F(ItemQueriesTest, OnlyMediaThatViewersPlayAreSupported) {
  const struct {
    std::string media;
    bool supported;
  } kCases[] = {
      {R"("type": "movie", "file": "a.mp4")", true},
      {R"("type": "movie", "file": "a.F4V")", false},
      {R"("type": "movie", "file": "a.flv")", false},
      {R"("type": "movie", "file": "a.avi")", false},
      {R"("type": "movie", "file": "a.swf")", false},
      {R"("type": "movie", "url": "https://example.org/a.flv")", true},
      {R"("type": "movie")", false},
      {R"("type": "sound", "file": "a.wav")", true},
      {R"("type": "sound", "file": "a.au")", false},
      {R"("type": "sound", "url": "https://example.org/a.mp3")", false},
  };
  for (const auto& [media, supported] : kCases) {
    IDocument& document = test::OpenDocument(
        Path(u"a.lecd"),
        test::OnePage(R"({"type": "frame", "items": [{"id": "it", )" + media + "}]}"));
    const UIDRef item = test::Item(document, u"it");
    EXPECT_EQ(IsSupportedMovie(item) || IsSupportedSound(item), supported) << media;
    // The next case opens its document at the same path.
    host::Documents().Close(document);
  }
}

// The object "show" has states 0 and 1, with a movie nested in state 1. The first behavior of
// "idle" is disabled and its second asks for state 7, so neither counts. The button that drives
// "selfDriven" sits inside that object's own second state.
constexpr std::string_view kTargets = R"(
  {"type": "multiState", "id": "show", "states": [{"items": []},
    {"items": [{"type": "frame", "items": [{"type": "movie", "file": "a.mp4"}]}]}]},
  {"type": "button", "id": "idle", "normal": [], "actions": [
    {"do": "goToState", "target": "show", "state": 0, "enabled": false},
    {"do": "goToState", "target": "show", "state": 7}]},
  {"type": "button", "id": "toMovie", "normal": [], "actions": [
    {"do": "goToState", "target": "show", "state": 1}]},
  {"type": "multiState", "id": "selfDriven", "states": [{"items": []}, {"items": [
    {"type": "button", "normal": [], "actions": [{"do": "nextState", "target": "selfDriven"}]}]}]},
  {"type": "multiState", "id": "alone", "states": [{"items": []}]})";

TEST_F(ItemQueriesTest, AnObjectIsTargetedByEnabledBehaviorsThatReachAState) {
  Open(kTargets);
  EXPECT_FALSE(ButtonTargetsMultiStateObject(Item(u"idle"), Item(u"show")));
  EXPECT_EQ(FindChangeStateIndex(Item(u"show"), Item(u"toMovie")), 1);
  EXPECT_TRUE(IsMultiStateObjectTargeted(Item(u"selfDriven")));
  EXPECT_FALSE(IsMultiStateObjectTargeted(Item(u"alone")));
}

// State 1 holds the movie, so the button that gave index 1 under the default configuration now
// gives none.
TEST_F(ItemQueriesTest, ALegacySlideshowCannotGoToAStateWithAMovie) {
  Write(AppFolder() / u"Bundler.config", "generateLegacySlideshow: true\n");
  Open(kTargets);
  EXPECT_EQ(FindChangeStateIndex(Item(u"show"), Item(u"toMovie")), std::nullopt);
}

TEST_F(ItemQueriesTest, WalksReachEveryStateAndAnchoredItem) {
  Open(R"({"type": "group", "id": "group", "items": [
    {"type": "multiState", "id": "show", "active": 1, "states": [
      {"items": [{"type": "frame", "id": "first"}]},
      {"items": [{"type": "text", "id": "text", "runs": [
        {"item": {"type": "frame", "id": "anchored", "bounds": [0, 0, 9, 9]}}]}]}]}]})");
  // The order is depth first with the starting item at the head. "first" is found although its
  // state 0 is not the active one.
  EXPECT_THAT(
      CollectDescendantPageItems(Item(u"group")),
      ElementsAre(Item(u"group"), Item(u"show"), Item(u"first"), Item(u"text"), Item(u"anchored")));
  // Visiting the other state must leave the active one as it was.
  EXPECT_EQ(host::Interactivity().GetActiveState(Item(u"show")), 1);

  const UIDList candidates = {Item(u"group"), Item(u"show")};
  // The nearest candidate wins: "show" lies within "group" and both contain the anchored frame. An
  // item never counts as its own container, so "group" has none.
  EXPECT_EQ(FindContainingCandidate(Item(u"anchored"), candidates), Item(u"show"));
  EXPECT_EQ(FindContainingCandidate(Item(u"show"), candidates), Item(u"group"));
  EXPECT_FALSE(FindContainingCandidate(Item(u"group"), candidates));
}

}  // namespace
}  // namespace brod
