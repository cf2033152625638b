/*
 * Checks how text in a page item's script labels becomes typed overlay settings. Apart from the
 * legacy key test, each test stores text through With and hands the returned reader to a label
 * function. One item serves all the calls in a test, so each With replaces what the last one
 * stored.
 */
#include "overlays/overlay_properties.h"

#include "host/labels.h"
#include "host/uri.h"
#include "support/documents.h"
#include "support/host_test.h"

namespace test {
namespace {

using namespace brod;
using namespace brod::property;

class LabelTest : public HostTest {
 protected:
  // The default label is rewritten too, as empty text when none is given, so a fallback from an
  // earlier call cannot answer a later one.
  ScriptLabelReader With(const OverlayPropertyDescriptor& property, WideView text,
                         WideView defaultLabel = {}) {
    EXPECT_EQ(host::Labels().SetLabel(item_, property.LabelKey(), text), kSuccess);
    EXPECT_EQ(host::Labels().SetLabel(item_, kDefaultLabelKey, defaultLabel), kSuccess);
    return ScriptLabelReader(item_);
  }

 private:
  UIDRef item_ =
      Item(OpenDocument(Path(u"issue/a.lecd"), OnePage(R"({"type": "frame", "id": "a"})")), u"a");
};

TEST_F(LabelTest, AnUnreadableValueIsTheDefault) {
  EXPECT_TRUE(ReadLabelBool(With(kAutoStart, u"YES"), kAutoStart));
  EXPECT_TRUE(ReadLabelBool(With(kPlayInline, u""), kPlayInline));
  // kPlayInline is true by default, as the empty label shows, so false here means "1" was read as
  // a value and not passed over.
  EXPECT_FALSE(ReadLabelBool(With(kPlayInline, u"1"), kPlayInline));
  // Spaces around a number are dropped, but trailing letters spoil it: 12x gives the default -1,
  // not 12.
  EXPECT_EQ(ReadLabelInt(With(kSlideshowLoopCount, u" 12 "), kSlideshowLoopCount), 12);
  EXPECT_EQ(ReadLabelInt(With(kSlideshowLoopCount, u"12x"), kSlideshowLoopCount), -1);
  EXPECT_EQ(ReadLabelDouble(With(kInitialFOV, u"42.5"), kInitialFOV), 42.5);
  EXPECT_EQ(ReadLabelDouble(With(kInitialFOV, u"wide"), kInitialFOV), 70);
  EXPECT_EQ(ReadLabelFile(ScriptLabelReader({}), kURL), LXFile());
}

TEST_F(LabelTest, TheDefaultLabelStandsInForAKeyedOne) {
  const WideString key = u"kOrvexQLMInteractivity_Slotname";
  // The value runs from the key to the end of the text or to the first of these separators, so
  // each round finds top.
  for (const WideString end : {u"", u";x", u",x", u"&x", u"\rx", u"\nx"}) {
    EXPECT_EQ(ReadLabelString(With(kSlotname, u"", u"a note " + key + u"top" + end), kSlotname),
              u"top");
  }
  EXPECT_EQ(ReadLabelString(With(kSlotname, u"side", key + u"top"), kSlotname), u"side");
  EXPECT_FALSE(HasLabelValue(With(kSlotname, u"", key), kSlotname));
}

TEST_F(LabelTest, AFileIsAUriOrAPathFromTheDocumentsFolder) {
  const LXFile file = Write(u"issue/spin it/1.png", "");
  for (const WideString& text : {FileToURI(file), file.Path(), WideString(u"spin it/1.png"),
                                 WideString(u"file:spin%20it/1.png")}) {
    EXPECT_EQ(ReadLabelFile(With(kAssetList, text), kAssetList), file);
    EXPECT_EQ(ReadLabelFolder(With(kAssetList, text), kAssetList), file.Parent());
  }
  // A trailing slash marks the path as the folder itself, so its parent is not taken.
  EXPECT_EQ(ReadLabelFolder(With(kAssetList, u"spin it/"), kAssetList), file.Parent());
}

TEST_F(LabelTest, OnlySomeKindsCanBeDeclared) {
  EXPECT_EQ(GetOverlayKindFromLabel(With(kType, u"360")), OverlayKind::kThreeSixty);
  for (const WideView word : {u"", u"video", u"Image", u"Button"}) {
    EXPECT_EQ(GetOverlayKindFromLabel(With(kType, word)), OverlayKind::kNone);
  }
}

TEST_F(LabelTest, CopiesOnlyWhatTheLabelHolds) {
  const ObjectPtr out = NewDictionaryObject();
  // Empty or unreadable text leaves the dictionary without the key instead of storing the default.
  EXPECT_FALSE(CopyLabelBoolToDictionary(With(kAskFirst, u""), out, kAskFirst));
  EXPECT_FALSE(CopyLabelDoubleToDictionary(With(kUpLimit, u"high"), out, kUpLimit));
  EXPECT_TRUE(out->GetKeys().empty());

  // The result says whether a value was copied, not what it was: "no" returns true and stores
  // false.
  EXPECT_TRUE(CopyLabelBoolToDictionary(With(kAskFirst, u"no"), out, kAskFirst));
  EXPECT_TRUE(
      CopyLabelIntToDictionary(With(kThreeSixtyLoopCount, u"3"), out, kThreeSixtyLoopCount));
  EXPECT_EQ(GetDictBool(out, u"RequireNavigationConfirmation"), false);
  EXPECT_EQ(GetDictInt(out, u"Looping"), 3);
}

TEST(LegacyLabelKeys, LeadToCurrentKeysButNotForNewProperties) {
  EXPECT_EQ(LegacyLabelKeyMap().at(u"SS_loopCount="), u"kOrvexQLMInteractivity_LoopCount");
  EXPECT_EQ(LegacyLabelKeyMap().at(u"Looping"), u"kOrvexQLMInteractivity_LoopCount");
  EXPECT_FALSE(LegacyLabelKeyMap().contains(u"IsTrustedContent"));
}

}  // namespace
}  // namespace test
