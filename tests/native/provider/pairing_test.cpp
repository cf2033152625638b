// How the items of a portrait and a landscape document become the overlays of one article.

#include <gmock/gmock.h>

#include <set>

#include "shared/export_warnings.h"
#include "support/article_test.h"
#include "support/overlay_labels.h"
#include "support/project_paths.h"
#include "support/xpath.h"

namespace brod {
namespace {

using test::OverlayLabels;
using testing::Each;
using testing::ElementsAre;
using testing::IsSubsetOf;
using testing::IsSupersetOf;
using testing::UnorderedElementsAre;

const std::string kFill = R"({"type": "frame", "fill": "#ff0000"})";

// `members` must not be empty, as a comma follows it. `actions` may hold several actions,
// separated by commas.
std::string Button(const std::string& members, const std::string& actions) {
  return R"({"type": "button", )" + members + R"(, "normal": [)" + kFill + R"(], "down": [)" +
         kFill + R"(], "actions": [)" + actions + "]}";
}

// States A and B differ only when `firstState` is given, which lets a test put a film or a button
// inside the slideshow. `members` must hold at least one member, because a comma follows it.
std::string Slideshow(const std::string& members, const std::string& firstState = kFill) {
  return R"({"type": "multiState", "bounds": [0, 0, 200, 100], )" + members +
         R"(, "states": [{"name": "A", "items": [)" + firstState +
         R"(]}, {"name": "B", "items": [)" + kFill + "]}]}";
}

// An empty name makes an unnamed item, which can be paired only by what it contains.
std::string Film(const std::string& name, const std::string& file = "film.mp4") {
  return R"({"type": "frame", "name": ")" + name + R"(", "items": [{"type": "movie", "file": ")" +
         file + R"("}]})";
}

/// Every text that `key` has anywhere in `value`.
void CollectTexts(const ObjectPtr& value, WideView key, std::set<std::string>& texts) {
  if (const auto text = GetDictString(value, key); text && !text->empty()) {
    texts.insert(ToUtf8(*text));
  }
  // Dictionaries are walked by key and arrays by element, so that the children of containers and
  // the actions of buttons are reached too. As the texts go into a set, one that occurs twice
  // counts once.
  for (const WideString& each : value->GetKeys()) CollectTexts(value->Get(each), key, texts);
  for (const ObjectPtr& element : GetArrayElements(value)) CollectTexts(element, key, texts);
}

class PairingTest : public test::ArticleTest {
 protected:
  PairingTest() { Write(u"film.mp4", "film"); }

  // Each string in `pages` becomes a spread with a single page, and an empty string an empty page.
  // With {"", items} the items are on the page with index 1.
  static std::string Document(const std::string& size, const std::vector<std::string>& pages) {
    std::string spreads;
    for (const std::string& items : pages) {
      if (!spreads.empty()) spreads += ",";
      spreads += R"({"pages": [{"size": )" + size + R"(, "items": [)" + items + "]}]}";
    }
    return R"({"version": 1, "spreads": [)" + spreads + "]}";
  }

  // The two documents differ in page size, 768 by 1024 and 1024 by 768, and the overlays of both
  // together replace those of an earlier call.
  void Gather(const std::vector<std::string>& portrait, const std::vector<std::string>& landscape) {
    IDocument& tall = Open(Document("[768, 1024]", portrait));
    overlays_ = Overlays(&tall, &Open(Document("[1024, 768]", landscape)));
  }

  /// Each overlay's type, and the initials of the orientations in which it has a rectangle.
  std::vector<std::string> Summary() const {
    std::vector<std::string> summary;
    for (const ObjectPtr& overlay : overlays_) {
      // An orientation that lacks the item has an empty rectangle, not a missing one, so the
      // result can be dereferenced. An overlay found only in the portrait document gives "Video
      // P", a paired one "Video PL". Children of containers are not listed.
      const auto shown = [&](WideView key) { return !GetDictRect(overlay, key)->IsEmpty(); };
      summary.push_back(ToUtf8(*GetDictString(overlay, u"Type")) + " " +
                        (shown(u"PortraitBounds") ? "P" : "") +
                        (shown(u"LandscapeBounds") ? "L" : ""));
    }
    return summary;
  }

  std::set<std::string> Texts(WideView key) const {
    std::set<std::string> texts;
    for (const ObjectPtr& overlay : overlays_) CollectTexts(overlay, key, texts);
    return texts;
  }

  std::vector<ObjectPtr> overlays_;
};

TEST_F(PairingTest, LikeNamedItemsAreOneOverlayAndLinksAreNot) {
  const std::string items = Slideshow(R"("id": "show", "name": "Show")") + "," +
                            Button(R"("name": "Next", "bounds": [0, 100, 50, 50])",
                                   R"({"do": "nextState", "target": "show"})") +
                            R"(, {"type": "frame", "name": "Notes", "bounds": [0, 200, 99, 99], )" +
                            test::ScrollableFrameLabels() + R"(, "items": [)" + kFill + R"(]},
      {"type": "frame", "name": "Film", "items": [{"type": "movie", "file": "film.mp4"}]},
      {"type": "frame", "name": "Web", )" +
                            OverlayLabels({{"Type", "WebView"}, {"URL", "https://example.org/"}}) +
                            R"(},
      {"type": "frame", "name": "Link", "link": {"page": 0}})";
  Gather({"", items}, {"", items + "," + kFill});

  // The two containers are the slideshow and the scrolling frame. Five items pair, and the link
  // gives one overlay for each orientation although its name is the same in both, which makes
  // seven.
  EXPECT_THAT(Summary(),
              UnorderedElementsAre("Container PL", "Button PL", "Container PL", "Video PL",
                                   "WebView PL", "Hyperlink P", "Hyperlink L"));
}

TEST_F(PairingTest, AllButTheLinksOfTheExampleArticlePairUp) {
  const auto example = [](WideView name) {
    return host::Documents().Open(test::SourceFolder() / u"examples" / name).document;
  };
  const std::string index =
      test::ItemOf(ExportPair(example(u"tides_v.lecd"), example(u"tides_h.lecd")), "Vellum.xml");
  // `which` is an XPath condition on the overlay element, here whether it has bounds for both
  // orientations.
  const auto types = [&](const std::string& which) {
    return test::XPathAll(index, "//overlays/overlay[" + which + "]/@type");
  };
  // This shows that each of these types has at least one pair in the article; the check after it
  // shows that nothing but hyperlinks is left without a partner.
  EXPECT_THAT(types("portraitBounds and landscapeBounds"),
              IsSupersetOf({"container", "button", "audio", "video", "360", "imagepan", "panorama",
                            "webview", "ad"}));
  EXPECT_THAT(types("not(portraitBounds and landscapeBounds)"), Each("hyperlink"));
}

TEST_F(PairingTest, NamesakesPairInOrderAndOnlyOnTheirPage) {
  const std::string film = Film("Film");
  // On the first page two portrait films meet three landscape ones: the first two pair and the
  // third stays alone. The portrait film on the second page stays alone too, since the spare
  // landscape film is on another page.
  Gather({film + "," + film, film}, {film + "," + film + "," + film, ""});
  EXPECT_THAT(Summary(), UnorderedElementsAre("Video PL", "Video PL", "Video L", "Video P"));
}

// A number given to a namesake is never the name of another item, in either orientation, so that
// no item is lost in another's overlay.
TEST_F(PairingTest, NamesakesAndTheItemsNamedLikeTheirNumbersStayApart) {
  const auto show = [](const char* id, const char* name) {
    return Slideshow(R"("id": ")" + std::string(id) + R"(", "name": ")" + name + R"(")");
  };
  const auto button = [](const char* name, const char* target) {
    return Button(R"("name": ")" + std::string(name) + R"(", "bounds": [0, 100, 50, 50])",
                  R"({"do": "nextState", "target": ")" + std::string(target) + R"("})");
  };
  // The second "G" cannot become "G_2", which the third slideshow is called, and the second "Next"
  // cannot become "Next_2". The second "B" is a button that would take the name of a slideshow,
  // "B_2". Each slideshow is the target of some button, without which it would be no overlay.
  const std::string page = show("g1", "G") + "," + show("g2", "G") + "," + show("g3", "G_2") + "," +
                           button("Next", "g1") + "," + button("Next", "g2") + "," +
                           button("Next_2", "g3") + "," + button("B", "g1") + "," +
                           button("B", "g2") + "," + button("C", "b2") + "," + show("b2", "B_2");
  Gather({page}, {page});

  std::set<std::string> ids;
  for (const ObjectPtr& overlay : overlays_) ids.insert(ToUtf8(*GetDictString(overlay, u"ID")));
  // Four slideshows and six buttons make ten overlays. If two shared an ID, the set would be
  // smaller.
  EXPECT_EQ(ids.size(), 10U) << testing::PrintToString(ids);
  EXPECT_THAT(Summary(), testing::AllOf(testing::SizeIs(10), Each(testing::EndsWith(" PL"))));
}

TEST_F(PairingTest, AnUnnamedItemJoinsTheOneThatIsEqualToIt) {
  Write(u"other.mp4", "other");
  Gather({Film("Film") + "," + Film("Film", "other.mp4")}, {Film("", "other.mp4")});
  // The names say nothing here, so the file decides: the unnamed film plays other.mp4 and joins
  // the second portrait film, not the first.
  EXPECT_THAT(Summary(), ElementsAre("Video P", "Video PL"));
}

TEST_F(PairingTest, AnUnnamedItemDoesNotTakeThePartnerOfANamedOne) {
  const std::string named = Film("Film") + "," + Film("Film");
  // The unnamed film comes first and equals both portrait films. Had it been matched in document
  // order, it would have taken a partner from one of the named ones, so names have to be matched
  // before contents.
  Gather({named}, {Film("") + "," + named});
  EXPECT_THAT(Summary(), UnorderedElementsAre("Video PL", "Video PL", "Video L"));
}

TEST_F(PairingTest, UnnamedItemsPairOnlyWithinOneContainer) {
  const std::string items =
      Slideshow(OverlayLabels({{"SwipeEnabled", "true"}}), Film("")) + "," + Film("");
  Gather({items}, {kFill + "," + items});
  // Each slideshow holds an unnamed film equal to the one beside it on the page. Only the two
  // films on the page join; those inside stay with their containers, which do not pair either.
  EXPECT_THAT(Summary(), UnorderedElementsAre("Container P", "Container L", "Video PL"));
}

TEST_F(PairingTest, ButtonsThatDifferStayApart) {
  const auto page = [](const std::string& action) {
    return Slideshow(R"("id": "show", "name": "Show")") + "," +
           Button(R"("name": "Step", "bounds": [0, 100, 50, 50])",
                  R"({"target": "show", "do": ")" + action + R"("})");
  };
  // The name and the place are the same, but one button steps forwards and the other back. One
  // overlay could hold only one of the actions, so each orientation keeps its own.
  Gather({page("nextState")}, {page("previousState")});
  EXPECT_THAT(Summary(), UnorderedElementsAre("Container PL", "Button P", "Button L"));
}

TEST_F(PairingTest, EveryButtonsTargetExists) {
  // The landscape movie has no name, and so takes the ID of the portrait one when they are paired.
  const std::string play = R"({"do": "movie", "target": "film"})";
  // The link makes this button start a link overlay as well, whose name is then one more target
  // that has to exist.
  const std::string playAndLeave = play + R"(, {"do": "goToUrl", "url": "https://example.org/"})";
  const std::string items =
      R"({"type": "frame", "items": [{"type": "movie", "id": "film", "file": "film.mp4"}]},)" +
      Slideshow(R"("id": "one", "name": "Show")", Button(R"("bounds": [0, 0, 9, 9])", play)) + "," +
      Slideshow(R"("id": "two", "name": "Show")") + "," + Slideshow(R"("id": "three")") + "," +
      Button(R"("bounds": [0, 100, 50, 50])", R"({"do": "goToState", "target": "two", "state": 1},
        {"do": "nextState", "target": "one"}, {"do": "nextState", "target": "three"})") +
      R"(, {"type": "text", "bounds": [0, 300, 400, 99], "runs": [{"text": "Play "}, {"item": )" +
      Button(R"("bounds": [0, 0, 20, 20])", playAndLeave) + "}]}";
  Gather({items}, {kFill + "," + items});

  // The movie, two slideshows, the unnamed one of each orientation, and a link for each.
  EXPECT_EQ(Texts(u"Target").size(), 7u);
  // Names are changed when namesakes are numbered and when items are paired, and buttons have to
  // follow. The count before this matters, because an empty set of targets would be a subset of
  // anything.
  EXPECT_THAT(Texts(u"Target"), IsSubsetOf(Texts(u"ID")));
}

TEST_F(PairingTest, AButtonDoesNotAimAtWhatTheArticleLacks) {
  const std::string movie = R"("items": [{"type": "movie", "file": "film.mp4"}]})";
  // The frame at x 2000 is off the 768-wide page, so its movie gets no overlay. The first button
  // aims at it and at the movie that is on the page, the second at the missing one alone.
  Gather({R"({"type": "frame", "id": "seen", "name": "Seen", )" + movie +
          R"(, {"type": "frame", "id": "aside", "bounds": [2000, 0, 9, 9], )" + movie + "," +
          Button(R"("bounds": [0, 0, 9, 9])",
                 R"({"do": "movie", "target": "aside"}, {"do": "movie", "target": "seen"})") +
          "," + Button(R"("bounds": [0, 9, 9, 9])", R"({"do": "movie", "target": "aside"})")},
         {""});
  // Even the button left with no action that works keeps its overlay.
  EXPECT_THAT(Summary(), ElementsAre("Video P", "Button P", "Button P"));
  // Just one target is left in the whole article, the movie of the frame "Seen".
  EXPECT_THAT(Texts(u"Target"), ElementsAre(testing::StartsWith("Seen")));
}

TEST_F(PairingTest, AFrameThatScrollsPairsWithoutAWarning) {
  const std::string scroller =
      R"({"type": "frame", "name": "Log", "bounds": [0, 0, 300, 200], )" +
      OverlayLabels({{"WebViewOverlayContainer", "true"}}) + R"(, "items": [)" +
      R"({"type": "frame", "fill": "#ff0000", "bounds": [0, 0, 300, 500]}]})";
  for (const std::string_view settings : {"", "generateWebviewScrollableContent: true\n"}) {
    Write(AppFolder() / u"Bundler.config", settings);
    // Cleared before each gathering, so that a warning from the first settings cannot count
    // against the second.
    ClearExportWarnings();
    Gather({scroller}, {scroller});
    EXPECT_EQ(Summary().size(), 1u) << settings;
    EXPECT_THAT(GetExportWarnings(), testing::IsEmpty()) << settings;
  }
}

TEST_F(PairingTest, AnItemAcrossTheSpineIsOneOverlay) {
  // The frame goes from x 700 to 900 across a spine at 768, so 68 of its width are on the first
  // page and 132 on the second. It may not be gathered once for each page.
  overlays_ = Overlays(&Open(R"({"version": 1, "spreads": [{"pages": [
      {"size": [768, 1024], "items": [{"type": "frame", "bounds": [700, 0, 200, 100],
        "items": [{"type": "movie", "file": "film.mp4"}]}]},
      {"size": [768, 1024]}]}]})"));
  EXPECT_THAT(Summary(), ElementsAre("Video P"));
}

}  // namespace
}  // namespace brod
