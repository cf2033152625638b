/*
 * Tests what happens to a document's labels when it is created or opened: the version stamp, and
 * the moving of old settings to prefixed keys. The first tests look at single labels, the later
 * ones at where in a document the migration reaches. The last one exports an old document and a
 * new one and compares the resulting overlays.
 */
#include <gmock/gmock.h>

#include <regex>

#include "host/commands.h"
#include "host/labels.h"
#include "host/signals.h"
#include "support/article_test.h"
#include "support/images.h"
#include "support/overlay_labels.h"

namespace {

using namespace test;
using testing::UnorderedElementsAreArray;

constexpr WideView kVersionKey = u"kOrvexQLM_Version";

// The current form of a setting's key: Key(u"Type") is "kOrvexQLMInteractivity_Type". Old
// documents in these tests use the bare name or an "SS_" or "HL_" one.
WideString Key(WideView name) { return u"kOrvexQLMInteractivity_" + WideString(name); }

WideString VersionOf(const IDocument& document) {
  return host::Labels().GetLabel(document.GetRoot(), kVersionKey);
}

using DocumentResponder = ArticleTest;

TEST_F(DocumentResponder, StampsANewDocumentUnlessItIsTheHostsOwn) {
  IDocument& document = host::Documents().New(100, 100);
  EXPECT_EQ(VersionOf(document), u"2");
  EXPECT_FALSE(document.IsModified());

  // The stamp set by New is emptied first; otherwise it would hide whether the signal sent by hand
  // stamps the document again.
  ASSERT_EQ(host::Labels().SetLabel(document.GetRoot(), kVersionKey, u""), kSuccess);
  ASSERT_EQ(host::Signals().Send({kNewDocumentSignal, &document, ScratchDocument()}), kSuccess);
  EXPECT_EQ(VersionOf(document), u"");
  EXPECT_TRUE(document.IsModified());
}

TEST_F(DocumentResponder, MigratesOnlyBelowTheCurrentVersion) {
  // Empty and unreadable versions count as old. "2" is current and "3" is newer, and both must
  // keep their version and labels untouched.
  const std::pair<std::string, bool> kCases[] = {
      {"", true}, {"1", true}, {"old", true}, {"2", false}, {"3", false}};
  for (const auto& [version, migrates] : kCases) {
    const IDocument& document =
        Open(OnePage(R"({"type": "frame", "id": "a", "labels": {"Type": "360"}})",
                     R"("labels": {"kOrvexQLM_Version": ")" + version + "\"}"));
    // The frame is given only the bare key "Type", so the prefixed key has a value only if the
    // migration ran.
    EXPECT_EQ(host::Labels().GetLabel(Item(document, u"a"), Key(u"Type")), migrates ? u"360" : u"");
    EXPECT_EQ(VersionOf(document), migrates ? u"2" : FromUtf8(version));
    // Migrating on opening must not look like an edit: the document stays unmodified and nothing
    // can be undone.
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(host::Commands().GetUndoName(), std::nullopt);
  }
}

TEST_F(DocumentResponder, MovesLegacySettingsAndSparesTheDesignersNote) {
  // Old settings come in two shapes: "key=value" pairs in the one "label" text, and separate
  // "labels" whose keys end in "=". Two of them change sense: defaultSelected "yes" becomes
  // HideBeforePlaying "false", and circularViewEnabled "no" becomes SwipeStop "true". Letter case
  // is ignored, and "maybe", which is neither, is carried over as it is. When both shapes set
  // loopCount, the 5 in the label text wins over the 1.
  const std::pair<std::string, LabelList> kCases[] = {
      {R"("label": "SS_autoStart=true;SS_swipeEnabled=false")",
       {{Key(u"AutoStart"), u"true"}, {Key(u"SwipeEnabled"), u"false"}}},
      {R"("labels": {"SS_defaultSelected=": "yes", "SS_circularViewEnabled=": "no"})",
       {{Key(u"HideBeforePlaying"), u"false"}, {Key(u"SwipeStop"), u"true"}}},
      {R"("labels": {"SS_defaultSelected=": "TRUE"})", {{Key(u"HideBeforePlaying"), u"false"}}},
      {R"("label": "SS_circularViewEnabled=YES")", {{Key(u"SwipeStop"), u"false"}}},
      {R"("labels": {"SS_circularViewEnabled=": "No"})", {{Key(u"SwipeStop"), u"true"}}},
      {R"("labels": {"SS_defaultSelected=": "maybe"})", {{Key(u"HideBeforePlaying"), u"maybe"}}},
      {R"("labels": {"SS_loopCount=": "1"}, "label": "SS_loopCount=5")",
       {{Key(u"LoopCount"), u"5"}}},
      {R"("labels": {"URL": "a.html", "mine": "x"}, "label": "HL_openInApp=no\nTypeface, URL to come")",
       {{Key(u"URL"), u"a.html"},
        {Key(u"OpenInApp"), u"no"},
        {u"mine", u"x"},
        {u"Label", u"Typeface, URL to come"}}},
  };
  for (const auto& [labels, expected] : kCases) {
    const IDocument& document = Open(OnePage(R"({"type": "frame", "id": "a", )" + labels + "}"));
    // Compares the complete list in any order, so an old key left behind fails the test as much as
    // a missing new one.
    EXPECT_THAT(host::Labels().GetLabels(Item(document, u"a")),
                UnorderedElementsAreArray(expected));
  }
}

TEST_F(DocumentResponder, ReachesMastersHiddenStatesAndAnchoredItems) {
  // One old setting is put in each place that a walk over page items could miss: a master page, a
  // state other than the first, a button's down appearance, and a frame anchored in text.
  const IDocument& document = Open(R"({"version": 1,
    "masters": [{"id": "A", "pages": [{"size": [99, 99], "items": [
      {"type": "frame", "id": "master", "label": "SS_defaultSelected=true"}]}]}],
    "spreads": [{"pages": [{"size": [99, 99], "master": "A", "items": [
      {"type": "multiState", "states": [{"items": []}, {"items": [
        {"type": "frame", "id": "state", "label": "SS_defaultSelected=true"}]}]},
      {"type": "button", "normal": [], "down": [
        {"type": "frame", "id": "down", "label": "SS_defaultSelected=true"}]},
      {"type": "text", "runs": [{"item": {"type": "frame", "id": "anchored", "bounds": [0, 0, 9, 9],
                                          "label": "SS_defaultSelected=true"}}]}]}]}]})");
  for (const WideView id : {u"master", u"state", u"down", u"anchored"}) {
    EXPECT_EQ(host::Labels().GetLabels(Item(document, id)),
              LabelList({{Key(u"HideBeforePlaying"), u"false"}}))
        << ToUtf8(id);
  }
}

TEST_F(DocumentResponder, ALegacyDocumentExportsAsItsModernTwin) {
  Write(u"spin/1.png", PngBytes({8, 8, kRed}));
  // Exports a page with the given labels on its two overlays and returns the overlay document, so
  // that two calls differ only through those labels.
  const auto overlays = [&](const std::string& spin, const std::string& show) {
    const PackageItems files = Export(
        OnePage(R"({"type": "frame", "name": "Spin", "bounds": [0, 0, 80, 80], )" + spin + R"(},
           {"type": "multiState", "name": "Show", "bounds": [0, 90, 80, 80], )" +
                show + R"(, "states": [{"items": [{"type": "frame", "fill": "#ff0000"}]},
                               {"items": [{"type": "frame", "fill": "#0000ff"}]}]})"));
    // Times and resource names differ between two exports of the same page and are cut out, or the
    // comparison would always fail.
    const std::regex differsEachTime(R"(lastUpdated="[^"]*"|RSRC\w+)");
    return std::regex_replace(ItemOf(files, "Overlays.xml"), differsEachTime, "");
  };
  const std::string modern = overlays(
      OverlayLabels({{"Type", "360"}, {"AssetList", "spin"}, {"LoopCount", "3"}}),
      OverlayLabels({{"AutoStart", "true"}, {"IntervalDuration", "7"}, {"SwipeStop", "true"}}));
  // Makes sure that the settings reached the export at all; two documents that both lacked them
  // would also be equal. The pattern takes 7 as well as 7.0.
  EXPECT_THAT(modern, testing::AllOf(testing::HasSubstr(">3<"),
                                     testing::ContainsRegex("[>\"]7[.0]*[<\"]")));
  // The old twin says the same in old words: Looping 3 for LoopCount, autoTransitionDuration 7 for
  // IntervalDuration, and circularViewEnabled "no" for SwipeStop "true".
  EXPECT_EQ(
      overlays(
          R"("labels": {"Type": "360", "AssetList": "spin", "Looping": "3"})",
          R"("label": "SS_autoStart=true;SS_autoTransitionDuration=7;SS_circularViewEnabled=no")"),
      modern);
}

}  // namespace
