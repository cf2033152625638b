/*
 * Checks how ResetOverlayDefaults rewrites the settings kept in an item's script labels. The tests
 * put known labels on an item, reset it for a given overlay type, and compare the labels, the
 * default label or the saved document afterwards. Settings can stand in labels of their own or
 * inside the default label's text, and both places are covered. The reset runs as a command, so
 * its undo name and its undo step are checked as well.
 */
#include "api/scripting/overlay_settings.h"

#include <gmock/gmock.h>

#include "host/commands.h"
#include "host/labels.h"
#include "overlays/overlay_properties.h"
#include "support/documents.h"
#include "support/host_test.h"
#include "support/overlay_labels.h"

namespace brod {
namespace {

using namespace test;

using OverlaySettings = HostTest;

/// The item's labels without their common prefix, as "NAME=VALUE NAME=VALUE".
std::string Describe(UIDRef item) {
  // Labels appear in the order the host returns them, so the expected texts depend on that order
  // too. The default label shows up under its own key, as Label.
  std::vector<WideString> labels;
  for (const auto& [key, value] : host::Labels().GetLabels(item)) {
    labels.push_back(ReplaceAll(key, u"kOrvexQLMInteractivity_", u"") + u'=' + value);
  }
  return ToUtf8(Join(labels, u" "));
}

// The item starts with Type=T and URL=U, so each expected text shows both what the reset wrote and
// what it let stand. For hyperlink the URL stays, while for 360 it goes.
TEST_F(OverlaySettings, ResetWritesTheDefaultsOfEachType) {
  constexpr OverlayReset kAssets{.clearsAssets = true};
  constexpr OverlayReset kType{.clearsType = true};
  // With kAssets the Type label normally stays and with kType it goes, but scrollpancontent loses
  // it even with kAssets. The SS_tapEnabled entry is cut from the default label for the types with
  // defaults of their own, and stays for "ad" and "unknown". For scrollableframe, clearing the
  // type also writes WebViewOverlayContainer=false.
  const std::tuple<WideView, OverlayReset, std::string> kCases[] = {
      {u"hyperlink", kAssets, "Label=note AskFirst=false OpenInApp=true Type=T URL=U"},
      {u"slideshow", kAssets,
       "Label=note AutoPlayStopAtLast=false AutoStart=false AutoStartDelay=0 "
       "ContainerAssetFormat=raster "
       "CrossFadeImages=true CrossFadeImagesDelay=0.5 HideBeforePlaying=false IntervalDuration=2 "
       "LoopCount=-1 ReverseImageOrder=false SwipeEnabled=false SwipeStop=false TapEnabled=false "
       "Type=T URL=U"},
      {u"360", kAssets,
       "Label=note AutoPlayStopAtLast=false AutoStart=false AutoStartDelay=0 "
       "CircularViewEnabled=true "
       "FramesPerSecond=16 LoopCount=0 ReverseImageOrder=false SwipeEnabled=true TapEnabled=false "
       "Type=T"},
      {u"audio", kType,
       "Label=note AutoStart=false AutoStartDelay=0 ContinuePlayingInBackground=false URL=U"},
      {u"Video", kAssets,
       "Label=note AllowPause=true AutoStart=false AutoStartDelay=0 ControlsByDefault=false "
       "HideWhenFinishedPlaying=true PlayInline=true Type=T URL=U"},
      {u"panorama", kAssets,
       "Label=note DownLimit=0 InitialFOV=70 LeftLimit=0 MaximumFOV=80 MinimumFOV=30 RightLimit=0 "
       "RotateX=0 "
       "RotateY=0 Type=T UPLimit=0"},
      {u"webview", kAssets,
       "Label=note AutoStart=false AutoStartDelay=0 IsTrustedContent=false ScaleContentToFit=false "
       "Type=T "
       "UseTransparentBackground=false UserInteractionEnabled=true"},
      {u"scrollpancontent", kAssets, "Label=note WebViewOverlayContainer=false"},
      {u"scrollableframe", kAssets,
       "Label=note ContainerAssetFormat=pdf ScrollDirection=0 ShowScrollIndicators=true Type=T "
       "URL=U "
       "UseInitialDesignView=false"},
      {u"scrollableframe", kType,
       "Label=note ContainerAssetFormat=pdf ScrollDirection=0 ShowScrollIndicators=true URL=U "
       "UseInitialDesignView=false WebViewOverlayContainer=false"},
      {u"ad", kAssets, "Label=SS_tapEnabled=true;note Type=T"},
      {u"unknown", kType, "Label=SS_tapEnabled=true;note URL=U"},
  };
  for (const auto& [type, reset, expected] : kCases) {
    // The document is opened afresh for each case, so labels written for one type cannot show up
    // in the next.
    const IDocument& document =
        OpenDocument(Path(u"a.lecd"), OnePage(R"({"type": "frame", "id": "a", "label": "note", )" +
                                              OverlayLabels({{"Type", "T"}, {"URL", "U"}}) + "}"));
    // As an older document has it, after the migration that opening makes.
    ASSERT_EQ(
        host::Labels().SetLabel(Item(document, u"a"), kDefaultLabelKey, u"SS_tapEnabled=true;note"),
        kSuccess);
    EXPECT_EQ(ResetOverlayDefaults(Item(document, u"a"), type, reset), kSuccess);
    EXPECT_EQ(Describe(Item(document, u"a")), expected) << ToUtf8(type);
    // The undo name depends on clearsType alone, because removing the overlay is offered to the
    // user as a different action from restoring its defaults.
    EXPECT_EQ(host::Commands().GetUndoName(),
              reset.clearsType ? u"kBrodClearOverlayCmd" : u"kBrodResetOverlayDefaultsCmd");
  }
}

TEST_F(OverlaySettings, ClearsASettingWhereverTheReadersFindIt) {
  // Settings in today's key form may stand in the default label, where a reader finds them when
  // the item has no label of that key.
  constexpr WideView kLabel =
      u"kOrvexQLMInteractivity_Type360;kOrvexQLMInteractivity_AssetListspin;note, "
      u"kOrvexQLMInteractivity_Slotnametop";
  // In this form the value follows the key directly and ends at a semicolon or at the end of the
  // text, so "Type360;" is Type with the value 360. An entry is cut out together with its
  // semicolon, and the user's "note, " is never touched. The "ad" case drops Slotname without any
  // flag set, and there the entry ends with the text instead of a semicolon.
  const std::tuple<WideView, OverlayReset, std::string, std::string> kCases[] = {
      {u"360",
       {.clearsAssets = true, .clearsType = true},
       "",
       "note, kOrvexQLMInteractivity_Slotnametop"},
      {u"360",
       {.clearsAssets = true},
       "360",
       "kOrvexQLMInteractivity_Type360;note, kOrvexQLMInteractivity_Slotnametop"},
      {u"360", {}, "360", ToUtf8(kLabel)},
      {u"ad",
       {},
       "360",
       "kOrvexQLMInteractivity_Type360;kOrvexQLMInteractivity_AssetListspin;note, "},
      {u"unknown",
       {.clearsType = true},
       "",
       "kOrvexQLMInteractivity_AssetListspin;note, kOrvexQLMInteractivity_Slotnametop"},
  };
  for (const auto& [type, reset, typeAfter, labelAfter] : kCases) {
    const IDocument& document =
        OpenDocument(Path(u"a.lecd"), OnePage(R"({"type": "frame", "id": "a"})"));
    const UIDRef item = Item(document, u"a");
    ASSERT_EQ(host::Labels().SetLabel(item, kDefaultLabelKey, kLabel), kSuccess);
    ASSERT_EQ(ResetOverlayDefaults(item, type, reset), kSuccess);
    // The item has no Type label of its own, so what the reader finds comes from the default
    // label. An empty result shows that the entry is really gone for readers.
    const ScriptLabelReader reader(item);
    EXPECT_EQ(ToUtf8(ReadLabelText(reader, property::kType.LabelKey())), typeAfter) << ToUtf8(type);
    EXPECT_EQ(ToUtf8(host::Labels().GetDefaultLabel(item)), labelAfter) << ToUtf8(type);
  }
}

// The root stands for the document and not for a page item, so the reset has to fail before it
// writes a single label.
TEST_F(OverlaySettings, AResetWritesNothingOntoADocument) {
  const IDocument& document = OpenDocument(Path(u"a.lecd"), OnePage(""));
  const LabelList before = host::Labels().GetLabels(document.GetRoot());
  EXPECT_EQ(ResetOverlayDefaults(document.GetRoot(), u"hyperlink", {}), kFailure);
  EXPECT_EQ(host::Labels().GetLabels(document.GetRoot()), before);
}

TEST_F(OverlaySettings, AResetIsOneUndoStepWithTheHostsOwnSetting) {
  // The ids equal the type names, which lets the loop use one string both to find the item and to
  // name the type. Both host settings start out true, so the false looked for later can only come
  // from the reset.
  const IDocument& document = OpenDocument(Path(u"a.lecd"), OnePage(R"(
    {"type": "frame", "id": "audio", "labels": {"Type": "Audio", "AssetList": "skin"},
     "items": [{"type": "sound", "playOnLoad": true}]},
    {"type": "multiState", "id": "slideshow", "hiddenUntilTriggered": true, "states": [{"items": []}]})"));
  const std::string before = SavedText(document);
  for (const auto& [type, switchedOff] : {std::pair(u"audio", R"("playOnLoad": false)"),
                                          {u"slideshow", R"("hiddenUntilTriggered": false)"}}) {
    ASSERT_EQ(ResetOverlayDefaults(Item(document, type), type, {true, true}), kSuccess);
    EXPECT_THAT(SavedText(document), testing::HasSubstr(switchedOff));
    // The first undo must bring back the labels and the host's setting together. The second finds
    // nothing to undo, which proves that there was one step. It also leaves the document as it was
    // for the next type.
    EXPECT_TRUE(host::Commands().Undo());
    EXPECT_EQ(SavedText(document), before);
    EXPECT_FALSE(host::Commands().Undo());
  }
}

}  // namespace
}  // namespace brod
