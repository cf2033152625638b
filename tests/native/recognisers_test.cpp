/*
 * Each test builds a one-page document from a few items, has ParseNativeOverlay read the one with
 * the ID "it", and compares the subtypes, and where it matters the contents, of the records that
 * come back. Parse closes the document of its previous call and opens the new one, so records have
 * to be examined before the next call. An empty list means that the item is no overlay, and a list
 * can hold two records, a link followed by the button that starts it. Some tests also check that
 * parsing leaves the documents as they were.
 */
#include "native/recognisers/recognisers.h"

#include <gmock/gmock.h>

#include "native/overlay_names.h"
#include "support/documents.h"
#include "support/host_test.h"
#include "support/overlay_labels.h"

namespace brod {
namespace {

using enum NativeSubtype;
using test::OverlayLabels;
using test::ScrollableFrameLabels;
using testing::ElementsAre;
using testing::IsEmpty;
using Subtypes = std::vector<NativeSubtype>;

// Looks only at the outermost records. The children of a container are checked by calling this
// again on its `children`.
Subtypes SubtypesOf(const RecordList& records) {
  Subtypes subtypes;
  for (const RecordPtr& record : records) subtypes.push_back(record->subtype);
  return subtypes;
}

class RecognisersTest : public test::HostTest {
 protected:
  /// The records for the item "it" among `items`.
  RecordList Parse(const std::string& items) {
    // The tables call this many times with the same path, so the document from the last turn is
    // closed before its file is replaced. A test can then also expect that exactly one document is
    // open.
    if (document_) host::Documents().Close(*document_);
    document_ = &test::OpenDocument(Path(u"a.lecd"), test::OnePage(items));
    return ParseNativeOverlay(Item(u"it"), {context_, document_->GetPages().front().uid, 1});
  }

  // Puts a slideshow, a movie and a sound beside the button for its actions to aim at. The
  // slideshow has two states, so index 1 is "B" and index 9 does not exist; its labels supply the
  // reversed order and the delay of 1.5 that are later read from the button's record.
  RecordList ParseButton(const std::string& actions) {
    return Parse(R"({"type": "button", "id": "it", "normal": [], "actions": [)" + actions + R"(]},
      {"type": "multiState", "id": "show", "name": "Show", )" +
                 OverlayLabels({{"ReverseImageOrder", "true"},
                                {"CrossFadeImages", "true"},
                                {"CrossFadeImagesDelay", "1.5"}}) +
                 R"(, "states": [{"name": "A", "items": []}, {"name": "B", "items": []}]},
      {"type": "frame", "id": "frame", "name": "Film", "items": [{"type": "movie", "file": "a.mp4"}]},
      {"type": "frame", "items": [{"type": "sound", "id": "bell", "file": "a.mp3"}]})");
  }

  UIDRef Item(WideView id) const { return test::Item(*document_, id); }
  // The name under which a button refers to an item: its own name, then the UID of the page. For
  // "Show" on a page with the UID 12 it is "Show_12".
  WideString OnPage(const WideString& name) const {
    return name + u"_" + IntegerText(static_cast<int>(document_->GetPages().front().uid));
  }

  IDocument* document_ = nullptr;
  NativeOverlayContext context_{.articleWidth = 768, .articleHeight = 1024};
};

TEST_F(RecognisersTest, AButtonIsALinkAButtonOrBoth) {
  // It has a single page, so an action that opens it at page 0 can be followed and one at page 1
  // cannot.
  Write(u"other.lecd", test::OnePage(""));
  const std::string url = R"({"do": "goToUrl", "url": "https://example.org/"})";
  const std::string badUrl = R"({"do": "goToUrl", "url": "goto://Nowhere"})";
  const std::string step = R"({"do": "nextState", "target": "show"})";
  const std::string hide = R"({"do": "hide", "target": "show"})";
  // The first link that can be followed ends the list of actions, so a step after it adds no
  // button, while anything enabled before it does, even an action that gives no button by itself.
  // A page that does not exist is passed over and a later link is used. A refused URL or a missing
  // file instead ends the search, so the URL after it gives nothing.
  const std::pair<std::string, Subtypes> kCases[] = {
      {url, {kUrlButtonLink}},
      {url + "," + step, {kUrlButtonLink}},
      {step + "," + url, {kUrlButtonLink, kButton}},
      {hide + "," + url, {kUrlButtonLink, kButton}},
      {badUrl + "," + url, {}},
      {step, {kButton}},
      {hide, {}},
      {R"({"do": "nextState", "target": "show", "enabled": false},)" + url, {kUrlButtonLink}},
      {R"({"do": "nextState", "target": "frame"})", {}},
      {R"({"do": "goToState", "target": "show", "state": 9})", {}},
      {R"({"do": "movie", "target": "frame", "mode": "resume"})", {}},
      {R"({"do": "nextPage"})", {kPageButtonLink}},
      {R"({"do": "goToPage", "page": 1})", {}},
      {R"({"do": "goToPage", "page": 1},)" + url, {kUrlButtonLink}},
      {R"({"do": "openFile", "file": "other.lecd", "page": 0})", {kFileButtonLink}},
      {R"({"do": "openFile", "file": "other.lecd", "page": 1},)" + url, {kUrlButtonLink}},
      {R"({"do": "openFile", "file": "missing.lecd"},)" + url, {}},
  };
  for (const auto& [actions, subtypes] : kCases) {
    EXPECT_EQ(SubtypesOf(ParseButton(actions)), subtypes) << actions;
    // The actions that open a file make the parser look into other.lecd, which has to be closed
    // again each time.
    EXPECT_THAT(host::Documents().GetDocuments(), ElementsAre(document_));
  }
}

TEST_F(RecognisersTest, AButtonsActionsEndWithStartingItsLink) {
  // The fifth action is a link, so the "nextState" after it is dropped. Four actions remain, and
  // starting the link is added as the last, which makes five.
  const RecordList records = ParseButton(R"(
      {"do": "goToState", "target": "show", "state": 1},
      {"do": "previousState", "target": "show", "loop": false},
      {"do": "movie", "target": "frame", "mode": "pause"},
      {"do": "sound", "target": "bell"},
      {"do": "lastPage"},
      {"do": "nextState", "target": "show"})");
  ASSERT_EQ(records.size(), 2u);
  // The link's record comes first and the button's second.
  const ButtonParams& params = *records[1]->buttonParams;
  EXPECT_EQ(params.stateTransitionDuration, 1.5);

  const auto& actions = params.actions;
  ASSERT_EQ(actions.size(), 5u);
  EXPECT_EQ(actions[0].selector, u"changestate");
  // The state is given by index but passed on by name: index 1 is "B", put after the name of the
  // slideshow.
  EXPECT_EQ(actions[0].value, OnPage(u"Show") + u"_B");
  // The reversed order set on the slideshow does not turn round a jump to a named state; stepping
  // back, in the next action, is reversed.
  EXPECT_FALSE(actions[0].reverse);
  EXPECT_EQ(actions[1].selector, u"prevstate");
  // The action's "loop" is false, which comes out as stopping at the end.
  EXPECT_TRUE(actions[1].reverse && actions[1].stopAtEnd);
  EXPECT_EQ(actions[2].selector, u"pause");
  // The movie has no name of its own, and the action goes by the name of the frame around it.
  EXPECT_EQ(actions[2].targetName, OnPage(u"Film"));
  EXPECT_EQ(actions[3].target, Item(u"bell"));
  EXPECT_TRUE(actions[3].stopAtEnd);
  EXPECT_EQ(actions[4].selector, u"start");
  // The added action names the overlay made from the first record, which ties the two together.
  EXPECT_EQ(actions[4].targetName, GetLinkOverlayName(*records[0]));
}

TEST_F(RecognisersTest, AButtonDoesNotStartALinkThatWasRefused) {
  const RecordList records = ParseButton(
      R"({"do": "nextState", "target": "show"}, {"do": "goToUrl", "url": "goto://Nowhere"})");
  ASSERT_THAT(SubtypesOf(records), ElementsAre(kButton));
  // Only the step is left. An added "start" would aim at a link that has no record.
  EXPECT_EQ(records[0]->buttonParams->actions.size(), 1u);
}

TEST_F(RecognisersTest, LabelsDeclareOverlays) {
  const std::string one = R"(, "items": [{"type": "frame"}])";
  const std::string two = R"(, "items": [{"type": "frame"}, {"type": "frame"}])";
  const std::string html = R"(, "items": [{"type": "html", "code": "<p>Hi</p>"}])";
  // A scrolling frame needs exactly one item inside. With two, the web view container gives no
  // record, while the other kind gives one of subtype kNone, which is not the same as none at all.
  // A link that can be followed wins over the label, but one to a page that does not exist leaves
  // the label in force, so page 0 gives a hyperlink and page 1 an ad.
  const std::pair<std::string, Subtypes> kCases[] = {
      {OverlayLabels({{"Type", "360"}}), {kThreeSixty}},
      {OverlayLabels({{"Type", "Panorama"}}), {kPanorama}},
      {OverlayLabels({{"Type", "ImagePan"}}), {kImagePan}},
      {OverlayLabels({{"Type", "Ad"}}), {kAd}},
      {OverlayLabels({{"Type", "Slideshow"}}), {}},
      {OverlayLabels({{"Type", "Video"}, {"URL", "https://example.org/a.mp4"}}), {kVideo}},
      {OverlayLabels({{"Type", "Audio"}, {"URL", "a.mp3"}}), {}},
      {OverlayLabels({{"Type", "WebView"}}), {kWebView}},
      {OverlayLabels({{"Type", "WebView"}}) + html, {}},
      {OverlayLabels({{"WebViewOverlayContainer", "true"}}) + one, {kScrollableContent}},
      {OverlayLabels({{"WebViewOverlayContainer", "true"}}) + two, {}},
      {ScrollableFrameLabels() + one, {kContentContainer}},
      {ScrollableFrameLabels() + two, {kNone}},
      {OverlayLabels({{"Type", "Ad"}}) + R"(, "link": {"page": 0})", {kPageHyperlink}},
      {OverlayLabels({{"Type", "Ad"}}) + R"(, "link": {"page": 1})", {kAd}},
  };
  for (const auto& [members, subtypes] : kCases) {
    EXPECT_EQ(SubtypesOf(Parse(R"({"type": "frame", "id": "it", )" + members + "}")), subtypes)
        << members;
  }
}

TEST_F(RecognisersTest, AUrlOnTheFrameReplacesTheMediaInIt) {
  // The item parsed is the sound inside, not the frame that carries the label. A full URL on the
  // frame takes its place, so the sound has no record; a bare file name does not, and the sound is
  // kept.
  const auto parse = [&](const std::string& url) {
    return SubtypesOf(Parse(R"({"type": "frame", )" +
                            OverlayLabels({{"Type", "Audio"}, {"URL", url}}) +
                            R"(, "items": [{"type": "sound", "id": "it", "file": "a.mp3"}]})"));
  };
  EXPECT_THAT(parse("https://example.org/a.mp3"), IsEmpty());
  EXPECT_THAT(parse("a.mp3"), ElementsAre(kAudio));
}

TEST_F(RecognisersTest, NothingInsideAButtonIsALinkOfItsOwn) {
  // Both kinds of link are tried at once, one on the text frame and one on its characters. Either
  // would give a record outside a button.
  EXPECT_THAT(Parse(R"({"type": "button", "normal": [{"type": "text", "id": "it",
      "link": {"page": 0}, "runs": [{"text": "Go", "link": {"page": 0}}]}]})"),
              IsEmpty());
}

TEST_F(RecognisersTest, TextHasARecordForEachColumnWithLinks) {
  // Each column has room for one line, so a line break moves on to the next. The first holds two
  // links, the second only one to a page that does not exist, and the third one again. The last
  // line fits in no column and its link is lost.
  const RecordList records = Parse(R"({"type": "text", "id": "it", "bounds": [0, 0, 600, 20],
      "columns": 3, "runs": [
        {"text": "one", "link": {"page": 0}}, {"text": " two", "link": {"url": "tel:1"}},
        {"text": "\n"}, {"text": "refused", "link": {"page": 5}},
        {"text": "\n"}, {"text": "three", "link": {"page": 0}},
        {"text": "\n"}, {"text": "no room", "link": {"page": 0}}]})");
  ASSERT_THAT(SubtypesOf(records), ElementsAre(kTextHyperlinks, kTextHyperlinks));
  EXPECT_EQ(records[0]->textRuns.size(), 2u);
  EXPECT_EQ(records[1]->textRuns.size(), 1u);
  // Columns count from zero, and the second record is for the third column, because the one
  // between them gave no record.
  EXPECT_EQ(std::get<TextFrame>(records[1]->hostObject).column, 2u);
}

TEST_F(RecognisersTest, ContainersNestTwoDeep) {
  const std::string link = R"({"type": "frame", "link": {"page": 0}})";
  // The group keeps the frame at a single child however many items `content` has. It also shows
  // that containers are searched through groups.
  const auto scrolling = [&](const std::string& content) {
    return R"({"type": "frame", )" + ScrollableFrameLabels() +
           R"(, "items": [{"type": "group", "items": [)" + content + "]}]}";
  };
  const RecordList records =
      Parse(R"({"type": "multiState", "id": "it", "active": 1, )" +
            OverlayLabels({{"SwipeEnabled", "true"}}) + R"(, "states": [{"items": [)" +
            scrolling(link + "," + scrolling(link)) + R"(]}, {"items": [)" + link + "]}]}");

  ASSERT_THAT(SubtypesOf(records), ElementsAre(kMultiStateContainer));
  const RecordList& states = records[0]->children;
  // Each state is a content container in its own right, so the scrolling frame in the first state
  // is one level further down.
  ASSERT_THAT(SubtypesOf(states), ElementsAre(kContentContainer, kContentContainer));
  ASSERT_THAT(SubtypesOf(states[0]->children), ElementsAre(kContentContainer));
  // The inner scrolling frame is dropped along with the link in it, and only the link directly in
  // the outer one remains.
  EXPECT_THAT(SubtypesOf(states[0]->children[0]->children), ElementsAre(kPageHyperlink));
  ASSERT_THAT(SubtypesOf(states[1]->children), ElementsAre(kPageHyperlink));
  // The parent is the slideshow, since a state is no item that could be referred to.
  EXPECT_EQ(states[1]->children[0]->parent, Item(u"it"));

  // Reading the first state must not leave it active, as the document was opened with the second
  // one showing.
  EXPECT_EQ(host::Interactivity().GetActiveState(Item(u"it")), 1);
  EXPECT_FALSE(document_->IsModified());
}

}  // namespace
}  // namespace brod
