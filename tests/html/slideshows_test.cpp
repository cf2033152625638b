/*
 * Checks how a multi-state item with slideshow labels becomes effects and trigger lists in the
 * exported style sheet. Labels decide on autoplay, taps, swipes, direction and fading, and buttons
 * step through the slides or jump to one. A test exports a slideshow named "show", then compares
 * the triggers of the page, the slideshow or a button. Names such as "show_S1" appear only because
 * `ExportItems` maps UIDs back to ids.
 */
#include "html_test.h"

namespace test {
namespace {

using testing::ContainsRegex;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

// Ends the page's list in the tests of visible slideshows, whether or not they play by themselves.
const std::string kFirstSlide = "independent set(show_S1)/orvex-qlm-triggerinitialeffects";
const std::string kHidden = R"("hiddenUntilTriggered": true, )";
// States count from 0 here but slides from 1 in the effect names, so state 1 is "show_S2".
const std::string kGoToSecond = R"({"do": "goToState", "target": "show", "state": 1})";

// `more` goes in front of the labels, so unlike the media builders' argument it must end with a
// comma, as `kHidden` does.
std::string Slideshow(Labels labels, const std::string& more = {}) {
  return R"({"type": "multiState", "id": "show", "bounds": [0, 0, 200, 100], )" + more +
         OverlayLabels(labels) + R"(, "states": [
    {"items": [{"type": "frame", "fill": "#ff0000"}]},
    {"items": [{"type": "frame", "fill": "#00ff00"}]},
    {"items": [{"type": "frame", "fill": "#0000ff"}]}]})";
}

using HtmlSlideshowTest = HtmlTest;

TEST_F(HtmlSlideshowTest, PlaysByItselfAsItsLabelSays) {
  const std::pair<std::string, std::string> on{"AutoStart", "true"};
  // The slideshow waits for the start delay, then for one interval, then plays: 1.5s, 3s, and a
  // slide every 3s. Without a label the interval is 2s. A loop count of 1 plays once and wraps to
  // the first slide, a count of 0 only waits, and stopping at the last slide leaves a single play
  // even with a count of 2. In reverse, a step back first wraps to the last slide, and each of the
  // two loops ends with another such step.
  const std::pair<std::string, std::string> cases[] = {
      {Slideshow({on}), "2s play-wrap(show_eg,2s)"},
      {Slideshow({on, {"AutoStartDelay", "1.5"}, {"IntervalDuration", "3"}}),
       "1.5s 3s play-wrap(show_eg,3s)"},
      {Slideshow({on, {"AutoPlayStopAtLast", "true"}}), "2s play(show_eg,2s)"},
      {Slideshow({on, {"LoopCount", "0"}}), "2s"},
      {Slideshow({on, {"LoopCount", "1"}}), "2s play(show_eg,2s) next-wrap(show_eg)"},
      {Slideshow({on, {"LoopCount", "2"}, {"AutoPlayStopAtLast", "true"}}), "2s play(show_eg,2s)"},
      {Slideshow({on, {"LoopCount", "2"}, {"ReverseImageOrder", "true"}}),
       "2s previous-wrap(show_eg) 2s play-reverse(show_eg,2s) previous-wrap(show_eg) "
       "2s play-reverse(show_eg,2s) previous-wrap(show_eg)"},
      {Slideshow({on}, kHidden), "set(show_show) 2s play-wrap(show_eg,2s)"},
  };
  for (const auto& [slideshow, actions] : cases) {
    ExportItems(slideshow);
    EXPECT_EQ(PageTriggers(), actions + "/orvex-qlm-triggerautoplayeffects," + kFirstSlide);
  }
}

TEST_F(HtmlSlideshowTest, AHugeLoopCountIsCapped) {
  ExportItems(Slideshow({{"AutoStart", "true"}, {"LoopCount", "2000000000"}}));
  const std::string css = File("asset_P-resources/css/layout.css");
  int plays = 0;
  // The leading space and the bracket keep "play-wrap(" and "play-reverse(" out of the count.
  for (auto at = css.find(" play("); at != std::string::npos; at = css.find(" play(", at + 1)) {
    ++plays;
  }
  EXPECT_EQ(plays, 32767);
}

TEST_F(HtmlSlideshowTest, ATapStartsAndStopsItAndSwipesWorkMeanwhile) {
  // The start delay of 9 shows up nowhere: it belongs to autoplay, and a tap waits only for the
  // interval.
  ExportItems(
      Slideshow({{"TapEnabled", "true"}, {"SwipeEnabled", "true"}, {"AutoStartDelay", "9"}}));
  const std::string swipes =
      "previous-wrap(show_eg)/orvex-qlm-swipe-LtoR,next-wrap(show_eg)/orvex-qlm-swipe-RtoL,";
  EXPECT_EQ(TriggersOf("show"), swipes +
                                    "set(show_region_playing) 2s play-wrap(show_eg,2s) finally "
                                    "remove(show_region_playing)/orvex-qlm-tap");
  // While the slideshow plays, this effect gives it another trigger list, in which a tap removes
  // the effect instead of setting it. The swipes are repeated because the new list replaces the
  // old one.
  EXPECT_THAT(
      StyleSheet(),
      HasSubstr("@-orvex-effect show_region_playing { .show_class { -orvex-trigger-effect: " +
                swipes + "remove(show_region_playing)/orvex-qlm-tap; } }"));
  EXPECT_EQ(PageTriggers(), kFirstSlide);
}

TEST_F(HtmlSlideshowTest, AReversedOneTurnsSwipesAndStepButtonsRoundAndStartsAtItsEnd) {
  // "SwipeStop" takes the wrapping from the swipes, and `loop` decides about it for each button.
  const std::string items =
      Slideshow({{"ReverseImageOrder", "true"}, {"SwipeEnabled", "true"}, {"SwipeStop", "true"}}) +
      "," + Button(R"({"do": "nextState", "target": "show", "loop": true})", "next") + "," +
      Button(R"({"do": "previousState", "target": "show", "loop": false})", "back");
  ExportItems(items);
  EXPECT_EQ(TriggersOf("show"),
            "next(show_eg)/orvex-qlm-swipe-LtoR,previous(show_eg)/orvex-qlm-swipe-RtoL");
  // The direction is turned round but the wrapping is kept: "nextState" with `loop` becomes
  // "previous-wrap".
  EXPECT_EQ(TriggersOf("next"), "previous-wrap(show_eg)/click");
  EXPECT_EQ(TriggersOf("back"), "next(show_eg)/click");
  EXPECT_THAT(StyleSheet(), HasSubstr("show_eg:show_S1,show_S2,show_S3!initial {"));
  EXPECT_EQ(PageTriggers(), kFirstSlide);

  // With the first switch the group loses its "!initial" mark, and the page's trigger sets the
  // last slide instead. The second switch removes "independent".
  Configure("ConvertBangInitialsInEffectGroups: true\nShouldMakeInitEffectsIndependent: false\n");
  ExportItems(items);
  EXPECT_THAT(StyleSheet(), HasSubstr("show_eg:show_S1,show_S2,show_S3 {"));
  EXPECT_EQ(PageTriggers(), "set(show_S3)/orvex-qlm-triggerinitialeffects");
}

/// The end of an effect: the rules for a button's normal and down appearance.
std::string ButtonRules(const std::string& normal, const std::string& down) {
  // Gives a piece of a regular expression, hence the escaped braces. The appearances have no ids,
  // so their UIDs stay as digits.
  return R"(\.F[0-9]+_class \{ )" + normal + R"(; \} \.F[0-9]+_class \{ )" + down + R"(; \} \})";
}

TEST_F(HtmlSlideshowTest, AStatesButtonLooksPressedWhileThatStateShows) {
  ExportItems(Slideshow({}) + "," + Button(kGoToSecond));
  const std::string css = StyleSheet();
  EXPECT_EQ(TriggersOf("button"), "set(show_S2)/click");
  // The rules stand directly before effect "show_S2", so they end "show_S1", where the button
  // looks normal. Those before "show_S3" end "show_S2", the button's own state.
  EXPECT_THAT(css, ContainsRegex(ButtonRules("visibility: visible", "visibility: hidden") +
                                 " @-orvex-effect show_S2"));
  EXPECT_THAT(css, ContainsRegex(ButtonRules("visibility: hidden", "visibility: visible") +
                                 " @-orvex-effect show_S3"));
  EXPECT_THAT(css, Not(HasSubstr(":active")));
  EXPECT_THAT(css, Not(HasSubstr("opacity: 1")));
}

TEST_F(HtmlSlideshowTest, AHiddenOneHasNoButtonPressedUntilItIsShown) {
  ExportItems(Slideshow({{"AutoStart", "true"}, {"SwipeEnabled", "true"}}, kHidden) + "," +
              Button(kGoToSecond));
  // At first only "show_MSOB_init" is set, not a slide. Whatever shows the slideshow first, be it
  // autoplay, the button or a swipe, has to remove that effect and set "show_show" as well.
  EXPECT_EQ(PageTriggers(),
            "set(show_S1) remove(show_MSOB_init) set(show_show) 2s play-wrap(show_eg,2s)"
            "/orvex-qlm-triggerautoplayeffects,"
            "independent set(show_MSOB_init)/orvex-qlm-triggerinitialeffects");
  EXPECT_EQ(TriggersOf("button"), "remove(show_MSOB_init) set(show_show) set(show_S2)/click");
  EXPECT_THAT(TriggersOf("show"), EndsWith(",remove(show_MSOB_init) set(show_show) "
                                           "next-wrap(show_eg)/orvex-qlm-swipe-RtoL"));
  // In this first effect the button has its normal look, since no slide shows yet.
  EXPECT_THAT(StyleSheet(),
              ContainsRegex(R"(@-orvex-effect show_MSOB_init \{ )" +
                            ButtonRules("visibility: visible", "visibility: hidden")));
  EXPECT_THAT(StyleSheet(), HasSubstr("swipe-RtoL; visibility: visible; }"));
}

TEST_F(HtmlSlideshowTest, SlidesAndTheirButtonsFadeWhenTheSwitchAndTheLabelAllow) {
  Configure("EnableCrossFadeForMSOs: true\n");
  ExportItems(Slideshow({{"AutoStart", "true"}}) + "," + Button(kGoToSecond));
  const std::string css = StyleSheet();
  // The 2s interval grows by the fade of 0.5s.
  EXPECT_THAT(PageTriggers(), HasSubstr("2.5s play-wrap(show_eg,2.5s)"));
  EXPECT_THAT(css, Not(HasSubstr("visibility")));
  EXPECT_THAT(css,
              ContainsRegex(ButtonRules("opacity: 0", "opacity: 1") + " @-orvex-effect show_S3"));
  // Three slides, and two appearances of the button.
  EXPECT_THAT(css, ContainsRegex(R"((-orvex-transition: opacity 0\.5s;.*){5})"));

  // The configuration still allows fading, so it is the label that turns it off.
  ExportItems(Slideshow({{"CrossFadeImages", "false"}}));
  EXPECT_THAT(StyleSheet(), Not(HasSubstr("opacity: 1")));
}

}  // namespace
}  // namespace test
