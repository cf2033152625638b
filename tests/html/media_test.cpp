/*
 * Checks what the HTML export makes of sounds, movies and image sequences: data files and images
 * in the overlays folder, effects and trigger lists in the style sheet, page markup and manifest
 * entries. The builders write item JSON, and the fixture puts the two media files in place before
 * each test. Switches have to be set, by `Configure` or in `result_`, before the export they are
 * meant for. Each `ExportItems` replaces `files_` and the id map, so a check always sees the
 * latest export.
 */
#include "html_test.h"
#include "support/images.h"

namespace test {
namespace {

using testing::Contains;
using testing::ContainsRegex;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

const std::string kOverlays = "asset_P-resources/overlays/";
// Starts with a comma because it is appended behind the last property of a media item.
const std::string kOnLoad = R"(, "playOnLoad": true)";

/// The frame "speaker" with the sound "bell".
std::string Sound(Labels labels = {}, const std::string& more = {}) {
  // `more` lands inside the sound object, behind its file, while the labels belong to the frame
  // around it. The width of 30.5 lets a test see how a fraction becomes whole pixels.
  return R"({"type": "frame", "id": "speaker", "bounds": [0, 0, 30.5, 20], "fill": "#ff0000", )" +
         OverlayLabels(labels) +
         R"(, "items": [{"type": "sound", "id": "bell", "file": "bell.mp3")" + more + "}]}";
}

/// The frame "screen" with the movie "film".
std::string Movie(Labels labels = {}, const std::string& more = {}) {
  return R"({"type": "frame", "id": "screen", "bounds": [0, 100, 160, 90], )" +
         OverlayLabels(labels) +
         R"(, "items": [{"type": "movie", "id": "film", "file": "film.mp4")" + more + "}]}";
}

// `target` may also name the frame that holds the sound.
std::string SoundButton(const std::string& mode, const std::string& target = "bell") {
  return Button(R"({"do": "sound", "target": ")" + target + R"(", "mode": ")" + mode + "\"}");
}

// The frame has no child items: its labels alone make it a sequence. `folder` may also be the path
// of a file.
std::string Sequence(const std::string& id, const std::string& folder) {
  return R"({"type": "frame", "id": ")" + id +
         R"(", "bounds": [10, 300, 60, 40], "fill": "#0000ff", )" +
         OverlayLabels({{"Type", "360"}, {"AssetList", folder}, {"FramesPerSecond", "12.5"}}) + "}";
}

class HtmlMediaTest : public HtmlTest {
 protected:
  // Plain words serve as media content, so a test can compare them with what the package holds.
  HtmlMediaTest() {
    Write(u"bell.mp3", "ding");
    Write(u"film.mp4", "action");
  }
};

TEST_F(HtmlMediaTest, EachPlayerGetsADataFileASkinAndEffects) {
  // Only the first two become skin images. "_play.png" has nothing before its suffix and
  // "cover.png" has no suffix, while the capital in "A_Pause.png" makes no difference.
  for (const WideString name : {u"a_play.png", u"A_Pause.png", u"_play.png", u"cover.png"}) {
    Write(u"skin/" + name, PngBytes({8, 6, kRed}));
  }
  ExportItems(Movie({{"ControlsByDefault", "true"}}) + "," + Sound({{"AssetList", "skin"}}));

  EXPECT_EQ(XPathMarkup(File("asset_P.opf"), "/package/*"),
            "<manifest><item id='index' href='asset_P.xhtml' media-type='application/xhtml+xml'/>"
            "<item id='audio-handler-0' href='asset_P-resources/overlays/audio_data_0.xml' "
            "media-type='application/vnd.orvex-qlm-audio+xml'/>"
            "<item id='video-handler-0' href='asset_P-resources/overlays/video_data_0.xml' "
            "media-type='application/vnd.orvex-qlm-video+xml'/></manifest>"
            "<spine><itemref idref='index'/></spine>");
  EXPECT_EQ(
      OverlayData("video_data_0.xml"),
      "<playInContext>true</playInContext><showControlsByDefault>true</showControlsByDefault>");
  EXPECT_EQ(OverlayData("audio_data_0.xml"),
            "<overlayAsset width='8' height='6' tag='pause'>audio_0_pause_1.png</overlayAsset>"
            "<overlayAsset width='8' height='6' tag='play'>audio_0_play_1.png</overlayAsset>");
  EXPECT_TRUE(IsPng(File(kOverlays + "audio_0_play_1.png")));
  // Follows the page's own `src` into the package, which proves that the link leads to the movie's
  // content. The video has no `controls` here.
  EXPECT_EQ(File(XPath(Page(), "//video[not(@controls)]/@src")), "action");

  const std::string css = StyleSheet();
  // The style sheet lies in "asset_P-resources/css/", so "../../" leads back to the package root,
  // from which `kOverlays` starts.
  EXPECT_THAT(css, HasSubstr("-orvex-skin: url(../../" + kOverlays +
                             "audio_data_0.xml); "
                             "-orvex-trigger-effect: set(bell_stop)/ended,set(bell_pause)/pause,"
                             "set(bell_play)/play;"));
  EXPECT_THAT(
      css,
      HasSubstr("@-orvex-effect bell_play { .speaker_class { -orvex-media-play-state: running; } } "
                "@-orvex-effect bell_pause { .speaker_class { -orvex-media-play-state: paused; } } "
                "@-orvex-effect bell_stop { .speaker_class { -orvex-media-play-state: none; } } "
                "@-orvex-effect-group bell_eg:bell_play,bell_pause,bell_stop {}"));
}

TEST_F(HtmlMediaTest, ASoundWithoutImagesHasAPosterBesideItsDataFile) {
  // Also when it is in a group, in a state that does not show.
  ExportItems(R"({"type": "multiState", "states": [{"items": []},
                  {"items": [{"type": "group", "items": [)" +
              Sound() + "]}]}]}");
  // The frame is 30.5 wide, and its poster 31.
  EXPECT_EQ(OverlayData("audio_data_0.xml"),
            "<overlayAsset width='31' height='20' tag='poster'>audio_0_poster.png</overlayAsset>");
  // The poster is a picture of the frame, so a pixel inside it has the frame's red fill.
  EXPECT_EQ(DecodeImage(File(kOverlays + "audio_0_poster.png")).At(10, 10), kRed);
  // `Contains` compares whole paths, so this rules out a second copy at the package root.
  EXPECT_THAT(PathsOf(files_), Not(Contains("audio_0_poster.png")));
}

TEST_F(HtmlMediaTest, ASoundInAFrameWithoutAreaHasNoPoster) {
  // One case has no width and the other no height; either is enough to leave out the poster.
  for (const std::string bounds : {"[0, 0, 0, 20]", "[0, 0, 30, 0]"}) {
    ExportItems(R"({"type": "frame", "id": "speaker", "bounds": )" + bounds +
                R"(, "items": [{"type": "sound", "id": "bell", "file": "bell.mp3"}]})");
    EXPECT_EQ(OverlayData("audio_data_0.xml"), "") << bounds;
    // The data file shows only that no poster is listed, so the paths are searched for one that
    // was written all the same.
    EXPECT_THAT(PathsOf(files_), Not(Contains(testing::HasSubstr("poster")))) << bounds;
  }
}

TEST_F(HtmlMediaTest, ButtonsUseTheSimpleSyntaxUnlessItIsSwitchedOff) {
  // Without switches, "play" stops the sound and starts it again 1ms later, so that it begins
  // anew, whereas "resume" only sets the play effect. The last row has the longer syntax, with a
  // running and a paused effect.
  const struct {
    std::string switches, mode, actions;
  } cases[] = {
      {"", "play", "independent set(bell_stop) 1ms set(bell_play)"},
      {"", "resume", "set(bell_play)"},
      {"", "pause", "set(bell_pause)"},
      {"", "stop", "set(bell_stop)"},
      {"MakePlaySequenceIndependent: false", "play", "set(bell_stop) 1ms set(bell_play)"},
      {"ShouldUseSimpleMediaSyntax: false", "play", "remove(bell_paused) reset(bell_running)"},
  };
  for (const auto& [switches, mode, actions] : cases) {
    // Called for rows without switches too, so that the file does not keep those of the row
    // before.
    Configure(switches);
    ExportItems(Sound() + "," + SoundButton(mode));
    EXPECT_EQ(TriggersOf("button"), actions + "/click");
    // Both sides are booleans: the running effect must be there in the row that turns the simple
    // syntax off, and absent in the others.
    EXPECT_EQ(StyleSheet().find("@-orvex-effect bell_running") != std::string::npos,
              switches.starts_with("ShouldUseSimple"));
  }
}

TEST_F(HtmlMediaTest, MediaThatPlayOnLoadStartWhenThePageComesIntoView) {
  const std::string autoplay = "/orvex-qlm-triggerautoplayeffects";
  const std::string noVideo = autoplay + "-novideo";
  const std::string sound = Sound({}, kOnLoad);
  const std::string movie = Movie({}, kOnLoad);
  // A delay comes from the label or from the item's own `delay`. With a sound and a movie, the
  // first list starts both after 0.5s, and the "-novideo" list repeats only the sound with the
  // same delay. A movie alone leaves nothing for that second list, so it sets the no-op effect.
  // The order of rows matters at the end: the checks after the loop read the export of the last
  // one.
  const struct {
    std::string switches, items, triggers;
  } cases[] = {
      {"", sound, "set(bell_autoplay)" + autoplay},
      {"", Sound({{"AutoStartDelay", "2"}}, kOnLoad),
       "independent 2s set(bell_autoplay)" + autoplay},
      {"", Sound({}, kOnLoad + R"(, "delay": 0.5)") + "," + movie,
       "independent 0.5s set(bell_autoplay) set(film_autoplay)" + autoplay +
           ",independent 0.5s set(bell_autoplay)" + noVideo},
      {"ShouldEmitNoVideoAutoPlaySequence: false", movie, "set(film_autoplay)" + autoplay},
      {"ShouldUseSimpleMediaSyntax: false", sound,
       "remove(bell_paused) set(bell_running)" + autoplay},
      {"ShouldUseSimpleMediaSyntax: false\nReplaceResetWithSetForAutoPlay: false", sound,
       "remove(bell_paused) reset(bell_running)" + autoplay},
      {"UseAutoPlayEffectForMedia: false", sound, ""},
      {"", movie, "set(film_autoplay)" + autoplay + ",set(orvex-qlm-no-op-effect)" + noVideo},
  };
  for (const auto& [switches, items, triggers] : cases) {
    Configure(switches);
    ExportItems(items);
    EXPECT_EQ(PageTriggers(), triggers) << switches;
  }
  // Reads the last row's export, the movie alone, which is the one that needs the no-op effect.
  EXPECT_THAT(StyleSheet(),
              HasSubstr("; @-orvex-effect orvex-qlm-no-op-effect { /* Intentional no-op */ }"));
  EXPECT_THAT(StyleSheet(), Not(HasSubstr("-orvex-initial-effect")));
  // The `video` element has no `autoplay` attribute, since the page's trigger list starts the
  // movie.
  EXPECT_EQ(XPath(Page(), "count(//video[not(@autoplay)])"), "1");
}

TEST_F(HtmlMediaTest, MediaThatNoViewerPlaysAreLeftOutWithTheirActions) {
  Write(u"bell.wav", "dong");
  // The first file has an extension that is not accepted for a sound; in the other two, the item
  // type and the kind of file disagree.
  const std::pair<std::string, std::string> cases[] = {
      {"sound", "bell.wav"}, {"sound", "film.mp4"}, {"movie", "bell.mp3"}};
  for (const auto& [type, file] : cases) {
    SCOPED_TRACE(file);
    // The item asks to play on load and a button targets it, so both trigger lists would have an
    // entry if the item were kept.
    ExportItems(R"({"type": "frame", "items": [{"id": "odd", "type": ")" + type +
                R"(", "file": ")" + file + '"' + kOnLoad + "}]}," +
                Button(R"({"target": "odd", "do": ")" + type + "\"}"));
    EXPECT_EQ(PageTriggers(), "");
    EXPECT_EQ(TriggersOf("button"), "");
    // The one remaining manifest item is the page itself, so no data file was registered.
    EXPECT_EQ(XPath(File("asset_P.opf"), "count(//item)"), "1");
  }
}

TEST_F(HtmlMediaTest, AMastersMovieHasItsOwnEffectsOnEachPageAndTheyShareOneNoOp) {
  // Both spreads use the same master, so its one movie is exported twice, with a data file for
  // each page.
  const std::string page = R"({"pages": [{"size": [768, 1024], "master": "base"}]})";
  ExportHtml(&Open(R"({"version": 1, "masters": [{"id": "base", "pages": [{"size": [768, 1024],
    "items": [)" + Movie({}, kOnLoad) +
                   R"(]}]}], "spreads": [)" + page + "," + page + "]}"));
  const std::string css = StyleSheet();
  // `ExportHtml` is called directly and fills no id map, so the effects keep their "F" names with
  // digits. The pattern asks for the first data file, an autoplay effect, the second data file and
  // another effect, in this order.
  EXPECT_THAT(css, ContainsRegex(R"(video_data_0\.xml.*@-orvex-effect F[0-9]+_autoplay .*)"
                                 R"(video_data_1\.xml.*@-orvex-effect F[0-9]+_autoplay )"));
  const std::string noOp = "@-orvex-effect orvex-qlm-no-op-effect";
  // A missing effect would give `npos`, which is less than no position, so this check also proves
  // that the effect is there. The next one could not, as `find` and `rfind` agree on `npos` too.
  EXPECT_LT(css.find(noOp), css.find("body {"));
  EXPECT_EQ(css.find(noOp), css.rfind(noOp));
}

TEST_F(HtmlMediaTest, WithoutEffectsTheDataFileTellsOfAutoplayAndOfButtons) {
  Configure("UseAutoPlayEffectForMedia: false\nUseMediaFeedbackLoop: false\n");
  // A button may name the sound or the frame around it, and the data file must report it in both
  // cases.
  for (const std::string target : {"bell", "speaker"}) {
    // The sound's label says false although the item plays on load, and the label wins. The movie
    // has no such label, so its `playOnLoad` counts.
    ExportItems(Sound({{"AutoStart", "false"}}, kOnLoad) + "," + SoundButton("stop", target) + "," +
                Movie({{"AutoStartDelay", "1.5"}, {"PlayInline", "false"}}, kOnLoad));
    EXPECT_THAT(OverlayData("audio_data_0.xml"),
                HasSubstr("<autoStart>false</autoStart><autoStartDelay>0</autoStartDelay>"
                          "<HaveMixedNTXAndQLM>true</HaveMixedNTXAndQLM>"))
        << target;
  }
  // The button targets the sound, so the last value is false for the movie. "PlayInline" false
  // turns up as `playInContext` false.
  EXPECT_EQ(OverlayData("video_data_0.xml"),
            "<autoStart>true</autoStart><autoStartDelay>1.5</autoStartDelay>"
            "<playInContext>false</playInContext><showControlsByDefault>false"
            "</showControlsByDefault><HaveMixedNTXAndQLM>false</HaveMixedNTXAndQLM>");
  EXPECT_THAT(StyleSheet(), Not(HasSubstr("/ended")));
  EXPECT_THAT(StyleSheet(), Not(HasSubstr("@-orvex-effect-group")));
}

TEST_F(HtmlMediaTest, AnImageSequenceIsAnObjectWhoseFramesAreStoredOnce) {
  // The names test the order: "frame2" comes before "Frame10", by number and without regard to
  // case. Different sizes and colours tell the two apart in the results.
  Write(u"spin/Frame10.png", PngBytes({6, 4, kRed}));
  Write(u"spin/frame2.jpg", JpegBytes({3, 2, kGreen}));
  Write(u"spin/notes.txt", "no image");
  // The data files are numbered in this order, from 0 for "moon" to 3 for "file". "lost" names a
  // folder that does not exist, yet still takes number 2.
  ExportItems(Sequence("moon", "spin") + "," + Sequence("twin", "spin") + "," +
              Sequence("lost", "gone") + "," + Sequence("file", "spin/frame2.jpg"));

  // Every sequence that shows this folder refers to the images of sequence 0, the first to use it.
  const std::string frames =
      "<overlayAsset width='3' height='2'>imageseq_0_asset_1.jpg</overlayAsset>"
      "<overlayAsset width='6' height='4'>imageseq_0_asset_2.png</overlayAsset>";
  // A label sets only the frame rate, so the other values are those a sequence has without labels.
  const std::string settings =
      "<reverseImageOrder>false</reverseImageOrder><autoStart>false</autoStart>"
      "<autoStartDelay>0</autoStartDelay><loopCount>0</loopCount>"
      "<circularViewEnabled>true</circularViewEnabled><tapEnabled>false</tapEnabled>"
      "<swipeEnabled>true</swipeEnabled><autoPlayStopAtLast>false</autoPlayStopAtLast>"
      "<framesPerSecond>12.5</framesPerSecond>";
  // The second sequence shares the frames but has a poster of its own, numbered 1 and as large as
  // its 60 by 40 frame.
  EXPECT_EQ(OverlayData("imageseq_data_1.xml"),
            frames +
                "<overlayAsset width='60' height='40' tag='poster'>imageseq_1_poster.png"
                "</overlayAsset>" +
                settings);
  // A missing folder does not fail the export: the data file has the settings, but no frames and
  // no poster.
  EXPECT_EQ(OverlayData("imageseq_data_2.xml"), settings);
  // A file stands for its folder.
  EXPECT_EQ(OverlayData("imageseq_data_3.xml"),
            frames +
                "<overlayAsset width='60' height='40' tag='poster'>imageseq_3_poster.png"
                "</overlayAsset>" +
                settings);
  // Image 2 is red, so it is "Frame10.png"; the green "frame2.jpg" came first.
  EXPECT_EQ(DecodeImage(File(kOverlays + "imageseq_0_asset_2.png")).At(0, 0), kRed);

  EXPECT_THAT(XPathAll(Page(), "//object[@id='imageseq-handler-0']/@*"),
              ElementsAre("application/vnd.orvex-qlm-imagesequence+xml", "QLM-imageseq-moon",
                          kOverlays + "imageseq_data_0.xml", "imageseq-handler-0"));
  EXPECT_THAT(StyleSheet(), HasSubstr("-epubx-flow-from: QLM-imageseq-moon;"));
  EXPECT_THAT(
      StyleSheet(),
      HasSubstr(".QLM-imageseq-moon { -epubx-flow-into: QLM-imageseq-moon; overflow: hidden; "
                "position: relative; display: block; width: 60px; height: 40px; "
                "break-inside: avoid; }"));
}

TEST_F(HtmlMediaTest, AnImageSequenceTakesNoPictureFromOutsideItsFolder) {
  // The outside picture is blue, so its colour would give it away if it were taken.
  Write(u"spin/a.png", PngBytes({6, 4, kRed}));
  Write(u"private/b.png", PngBytes({6, 4, kBlue}));
  // "c.png" leads to a picture in the same folder and counts as a frame. "b.png" leads out of the
  // folder and does not.
  ASSERT_EQ(Shell("cd spin && ln -s a.png c.png && ln -s ../private/b.png b.png").status, 0);
  ExportItems(Sequence("moon", "spin"));

  // The poster follows directly on image 2, so there is no third frame.
  EXPECT_THAT(OverlayData("imageseq_data_0.xml"),
              HasSubstr("<overlayAsset width='6' height='4'>imageseq_0_asset_1.png</overlayAsset>"
                        "<overlayAsset width='6' height='4'>imageseq_0_asset_2.png</overlayAsset>"
                        "<overlayAsset width='60' height='40' tag='poster'>"));
  // By name "b.png" would be second, and blue; red shows that "c.png" took the place.
  EXPECT_EQ(DecodeImage(File(kOverlays + "imageseq_0_asset_2.png")).At(0, 0), kRed);
}

TEST_F(HtmlMediaTest, EachDocumentOfAPairHasItsOwnOverlayFiles) {
  Write(u"spin/1.png", PngBytes({6, 4, kRed}));
  // The same text is opened twice, which gives two separate documents of equal content.
  const std::string json = OnePage(Sound() + "," + Sequence("moon", "spin"));
  ExportHtml(&Open(json), &Open(json));
  for (const std::string name : {"asset_P", "asset_L"}) {
    const std::vector<std::string> items =
        XPathAll(File(name + ".opf"), "//item[@id!='index']/@href");
    // One data file for the sound and one for the sequence.
    EXPECT_EQ(items.size(), 2U);
    for (const std::string& data : items) {
      for (const std::string& image : XPathAll(File(data), "//overlayAsset")) {
        // The manifest gives paths from the package root, but a data file gives bare image names,
        // so the document's own overlays folder is put in front.
        EXPECT_TRUE(IsPng(File(name + "-resources/overlays/" + image))) << name << image;
      }
    }
  }
}

TEST_F(HtmlMediaTest, AWorkFolderThatIsUsedAgainAddsNothingToTheArticle) {
  // The work folder exists already and holds a file that is not the export's.
  options_.LocationForGeneratedAssets = Write(u"generated/mine.txt", "x").Parent();
  ExportItems(Sound());
  // Uses the same work folder as the sound before it, whose generated files must not get into this
  // package.
  ExportItems(Movie());
  EXPECT_THAT(PathsOf(files_), Not(Contains(HasSubstr("audio"))));
  EXPECT_THAT(PathsOf(files_), Not(Contains("mine.txt")));
  // The foreign file is neither packed nor deleted.
  EXPECT_TRUE(Path(u"generated/mine.txt").Exists());
}

TEST_F(HtmlMediaTest, WithOverlaysOffOnlyThePageIsWritten) {
  // This switch is in `result_`, which the export receives by pointer along with the options.
  result_.GenerateLoomOverlays = false;
  ExportItems(Movie() + "," + Sequence("moon", "spin"));
  EXPECT_THAT(XPathAll(File("asset_P.opf"), "//item/@id"), ElementsAre("index"));
  EXPECT_THAT(File("asset_P.opf"), HasSubstr("(overlay creation hooks NOT installed) -->"));
  EXPECT_THAT(PathsOf(files_), Not(Contains(HasSubstr("overlays/"))));
  // With no overlay to control the movie, the `video` element gets `controls`.
  EXPECT_EQ(XPath(Page(), "count(//video[@controls])"), "1");
}

TEST_F(HtmlMediaTest, TheMetadataTellsWhatThePagesHold) {
  Write(u"spin/1.png", PngBytes({6, 4, kRed}));
  const std::string gallery =
      R"({"type": "multiState", "id": "gallery", "states": [{"items": []}, {"items": []}]})";
  const std::string stepper = Button(R"({"do": "nextState", "target": "gallery"})");
  // The expected words stand for audio, video and slideshow, in that order. A movie counts even
  // with overlays off, because the page still shows it. An image sequence counts only with
  // overlays on, as it is nothing but an overlay.
  const std::tuple<std::string, bool, std::string> kCases[] = {
      {R"({"type": "frame", "fill": "#ff0000"})", true, "false false false"},
      {Sound(), true, "true false false"},
      {Movie(), true, "false true false"},
      {Movie(), false, "false true false"},
      {gallery + "," + stepper, true, "false false true"},
      // Nothing changes its state, so it is a still, as in the other formats.
      {gallery, true, "false false false"},
      {Sequence("moon", "spin"), true, "false false true"},
      {Sequence("moon", "spin"), false, "false false false"},
  };
  for (const auto& [items, overlays, expected] : kCases) {
    // Set in every row, because `result_` keeps the value of the row before.
    result_.GenerateLoomOverlays = overlays;
    ExportItems(items);
    EXPECT_EQ(XPath(File("Vellum.xml"), "concat(//hasAudio, ' ', //hasVideo, ' ', //hasSlideshow)"),
              expected)
        << items;
  }
}

TEST_F(HtmlMediaTest, MediaAndImagesAreNotCompressedAgainUnlessTheSwitchIsOff) {
  // Exports afresh at each call, so it sees the configuration of that moment. In the listing of
  // `unzip -v` the second column is the method and the eighth the name.
  const auto storedFiles = [&] {
    ExportItems(Sound() + "," + Movie());
    return Shell("unzip -v out.article | awk '$2 == \"Stored\" {print $8}'").out;
  };
  EXPECT_EQ(storedFiles(),
            "mimetype\nasset_P-resources/audio/audio-1.mp3\nasset_P-resources/video/video-1.mp4\n" +
                kOverlays + "audio_0_poster.png\n");
  Configure("ShouldAvoidUnnecessaryCompression: false");
  // With the switch off, media and poster are compressed, but "mimetype" stays stored.
  EXPECT_EQ(storedFiles(), "mimetype\n");
}

}  // namespace
}  // namespace test
