/*
 * Checks how an overlay of one orientation is matched with its partner in the other. Each test
 * registers portrait descriptions first, then landscape ones, and the result tells whether a
 * partner was found. Registration also writes to the description it is given, so the tests read
 * ids and files back from the object they passed in. The last test compares descriptions directly,
 * without a registry.
 */
#include "native/registry/overlay_registry.h"

#include <gmock/gmock.h>

#include "native/bindings.h"
#include "native/overlay_names.h"
#include "native/registry/description_values.h"
#include "native/registry/overlay_equality.h"
#include "overlays/overlay_builder.h"
#include "shared/dictionary_literal.h"
#include "shared/error_codes.h"
#include "shared/export_warnings.h"
#include "support/host_test.h"

namespace brod {
namespace {

using enum OverlayKind;
using Entries = std::initializer_list<DictionaryEntry>;
using testing::ElementsAre;
using testing::IsEmpty;

// Changes the given object and returns that same object, so a caller that kept a pointer sees the
// new entries.
ObjectPtr With(ObjectPtr description, Entries entries) {
  SetDictEntries(description, entries);
  return description;
}

ObjectPtr Media(WideView id, WideView url = u"https://example.org/a") {
  return DictionaryOf({{u"ID", id}, {u"URL", url}});
}

// The target sets what the button does, while the asset id merely names its picture; the tests
// vary the two separately.
ObjectPtr Button(WideView id, WideView target, WideView assetID = u"up_P") {
  const ObjectPtr action = DictionaryOf({{u"Selector", u"start"}, {u"Target", target}});
  return DictionaryOf({{u"ID", id},
                       {u"Bounds", TWRect{0, 0, 40, 20}},
                       {u"AssetList", ArrayOf({DictionaryOf({{u"ID", assetID}})})},
                       {u"Bindings", ArrayOf({MakeEventBinding(u"click", {action, action})})}});
}

/// One slide, and a button of that width for it. The files are called after `suffix`.
ObjectPtr Slideshow(const WideString& suffix, double buttonWidth) {
  const auto asset = [&](const WideString& name) {
    return DictionaryOf({{u"ID", name + suffix}, {u"File", LXFile(name + suffix)}});
  };
  // The button refers to the assets by id, so the suffix must be the same in all three places.
  const ObjectPtr button = DictionaryOf({{u"TargetID", u"slide" + suffix},
                                         {u"ThumbnailID", u"up" + suffix},
                                         {u"Bounds", TWRect{0, 0, buttonWidth, 20}}});
  // The id has no suffix, so the slideshows of both orientations go by the same name.
  return DictionaryOf({{u"ID", u"show"},
                       {u"Bounds", TWRect{0, 0, 300, 200}},
                       {u"AssetList", ArrayOf({asset(u"slide"), asset(u"up")})},
                       {u"ButtonList", ArrayOf({button})}});
}

// Keeps the order of the asset list: the slide first, then the button's picture.
std::vector<WideString> FilesOf(const ObjectPtr& description) {
  std::vector<WideString> files;
  for (const ObjectPtr& entry : ElementsAt(description, u"AssetList")) {
    files.push_back(GetDictFile(entry, u"File")->Path());
  }
  return files;
}

// The registry and the pending lists last for a whole test, as pairing depends on what earlier
// calls left there. The builder, names and media cache are new for each call.
class OverlayRegistryTest : public test::HostTest {
 protected:
  bool Portrait(OverlayKind kind, const ObjectPtr& description, std::uint32_t page = 0) {
    SDKOverlayBuilder creator;
    const OverlayNameMap names;
    MediaCache media;
    return RegisterOverlayDictionary({{}, page, creator, names, registry_, &pending_, media}, kind,
                                     description, ContentMatch::kAllow);
  }
  bool Landscape(OverlayKind kind, const ObjectPtr& description, std::uint32_t page = 0) {
    // Orientation 1 marks a landscape description. It is set on the caller's own object.
    return Portrait(kind, With(description, {{u"Orientation", 1}}), page);
  }

  OverlayIDRegistry registry_;
  PendingOverlayLists pending_;
};

TEST_F(OverlayRegistryTest, LikeNamedItemsPairUpInOrderOnTheirOwnPage) {
  EXPECT_FALSE(Portrait(kVideo, Media(u"clip")));
  EXPECT_FALSE(Portrait(kVideo, With(Media(u"clip"), {{u"UniqueID", u"clip_2"}})));
  // Both clips so far are on page 0, so the same name on page 1 finds no partner.
  EXPECT_FALSE(Landscape(kVideo, Media(u"clip"), 1));

  // The first landscape clip takes "clip" and the second takes "clip_2", in the order of
  // registration.
  for (const WideString expected : {u"clip", u"clip_2"}) {
    const ObjectPtr clip = Media(u"clip");
    EXPECT_TRUE(Landscape(kVideo, clip));
    EXPECT_EQ(EffectiveID(clip), expected);
  }
  // Each portrait clip can be taken once, so a third finds none left.
  EXPECT_FALSE(Landscape(kVideo, Media(u"clip")));
  EXPECT_THAT(GetExportWarnings(), IsEmpty());
}

TEST_F(OverlayRegistryTest, APartnerThatIsDefinedDifferentlyIsTakenWithAWarning) {
  Portrait(kAudio, Media(u"bell"));
  // The name alone makes the pair here. The delay of 0.5, which the portrait sound lacks, does not
  // prevent it but leads to the warning.
  EXPECT_TRUE(Landscape(kAudio, With(Media(u"bell"), {{u"AutoStartDelay", 0.5}})));
  EXPECT_THAT(GetExportWarnings(), ElementsAre(kOverlayDefinitionsDifferWarning));
}

TEST_F(OverlayRegistryTest, AnUnnamedItemTakesTheIdOfAnEqualOneAndTargetsFollow) {
  // Ids of this form differ between the orientations, so the content has to decide. This one has
  // another URL and is passed over.
  Portrait(kVideo, Media(u"movie_5_P", u"https://example.org/other"));
  Portrait(kVideo, Media(u"movie_7_P"));
  EXPECT_TRUE(Landscape(kVideo, Media(u"movie_9_L")));
  // It equals movie_7_P too, but movie_9_L has already taken that one.
  EXPECT_FALSE(Landscape(kVideo, Media(u"movie_11_L")));

  // A target that names the landscape id is led to the portrait one. An id that found no partner
  // resolves to itself.
  EXPECT_EQ(ResolveRegisteredOverlayId(u"movie_9_L", registry_), u"movie_7_P");
  EXPECT_EQ(ResolveRegisteredOverlayId(u"movie_11_L", registry_), u"movie_11_L");
}

TEST_F(OverlayRegistryTest, AButtonThatDoesSomethingElseGetsAnIdOfItsOwn) {
  Portrait(kButton, Button(u"go", u"bell"));
  Portrait(kButton, With(Button(u"go", u"bell"), {{u"UniqueID", u"go_2"}}));

  // Both portrait buttons start "bell" and this one starts "clip", so it cannot share their ids.
  // As "go" and "go_2" are in use, it becomes "go_3", without the warning that a differing sound
  // gets.
  const ObjectPtr other = Button(u"go", u"clip", u"up_L");
  EXPECT_FALSE(Landscape(kButton, other));
  EXPECT_EQ(EffectiveID(other), u"go_3");
  // A picture id that differs in its orientation suffix does not stand in the way.
  EXPECT_TRUE(Landscape(kButton, Button(u"go", u"bell", u"up_L")));
  EXPECT_THAT(GetExportWarnings(), IsEmpty());
}

TEST_F(OverlayRegistryTest, LegacySlideshowsShareThePicturesThatFit) {
  Portrait(kSlideshow, Slideshow(u"_P", 40));

  // A width of 42 is too far from 40, so the slideshow stays separate and keeps its own button
  // picture. The slide has the same size in both, so its portrait file is used again.
  const ObjectPtr widerButton = Slideshow(u"_L", 42);
  EXPECT_FALSE(Landscape(kSlideshow, widerButton));
  EXPECT_THAT(FilesOf(widerButton), ElementsAre(u"slide_P", u"up_L"));

  // A difference of 1 is within the tolerance. The portrait slideshow is still free, because the
  // wider one did not pair with it.
  const ObjectPtr alike = Slideshow(u"_L", 41);
  EXPECT_TRUE(Landscape(kSlideshow, alike));
  EXPECT_THAT(FilesOf(alike), ElementsAre(u"slide_P", u"up_P"));
}

TEST(OverlayEquality, ComparesDefinitionsWithTheirDefaults) {
  const auto states = [](WideView first, WideView second, Entries more = {}) {
    const ObjectPtr all =
        ArrayOf({DictionaryOf({{u"ID", first}}), DictionaryOf({{u"ID", second}})});
    // The extra entries go beside the array of states, which is where DefaultState belongs.
    return DictionaryOf({{u"States", With(DictionaryOf({{u"StatesArray", all}}), more)}});
  };
  // A binding without a Target watches the object that holds it, so naming "self" outright changes
  // nothing.
  const auto watching = [](Entries target) {
    const ObjectPtr match = With(
        DictionaryOf({{u"Attr", u"a"}, {u"Value", u"v"}, {u"Set", u"s"}, {u"To", u"t"}}), target);
    const ObjectPtr entry = DictionaryOf({{u"Type", kMatchingBindingType}, {u"Binding", match}});
    return DictionaryOf({{u"ID", u"self"}, {u"Bindings", ArrayOf({entry})}});
  };
  const auto delayed = [](double delay) { return With(Media(u"a"), {{u"AutoStartDelay", delay}}); };
  const ObjectPtr empty = NewDictionaryObject();

  // An entry that is absent equals its default: PlayInline true, InitialFOV 70, IsClockwise true,
  // Looping 0, and the first state as DefaultState. Ids of videos and buttons are ignored, and
  // picture ids may differ in the orientation suffix but not in the number: up_9_P matches up_9_L,
  // not up_10_L. Delays of 1 and 1.000000001 are equal, 1 and 1.00001 are not. AssetLocation
  // counts for a web view but not for an ad. An empty video or slideshow is unequal even to
  // itself.
  const struct {
    OverlayKind kind;
    ObjectPtr a, b;
    bool equal;
  } cases[] = {
      {kVideo, delayed(1), delayed(1.000000001), true},
      {kVideo, delayed(1), delayed(1.00001), false},
      {kVideo, Media(u"a"), With(Media(u"b"), {{u"PlayInline", true}}), true},
      {kVideo, empty, empty, false},
      {kWebView, Media(u"a"), With(Media(u"a"), {{u"AssetLocation", u"/web"}}), false},
      {kPanorama, empty, DictionaryOf({{u"InitialFOV", 70.0}}), true},
      {kThreeSixty, empty, DictionaryOf({{u"IsClockwise", true}, {u"Looping", 0}}), true},
      {kThreeSixty, empty, DictionaryOf({{u"Looping", -1}}), false},
      {kImagePan, empty, DictionaryOf({{u"ViewportBounds", TWRect{0, 0, 1, 1}}}), false},
      {kAd, empty, DictionaryOf({{u"AssetLocation", u"/ad"}}), true},
      {kAd, empty, DictionaryOf({{u"Slotname", u"top"}}), false},
      {kButton, Button(u"a", u"t", u"up_9_P"), Button(u"b", u"t", u"up_9_L"), true},
      {kButton, Button(u"a", u"t", u"up_9_P"), Button(u"a", u"t", u"up_10_L"), false},
      {kContainer, states(u"a", u"b"), states(u"a", u"b", {{u"DefaultState", u"a"}}), true},
      {kContainer, states(u"a", u"b"), states(u"a", u"b", {{u"DefaultState", u"b"}}), false},
      {kContainer, states(u"a", u"b"), states(u"a", u"c"), false},
      {kContainer, states(u"a", u"b"), empty, false},
      {kContainer, watching({}), watching({{u"Target", u"self"}}), true},
      {kContainer, watching({}), watching({{u"Target", u"other"}}), false},
      {kSlideshow, empty, empty, false},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& [kind, a, b, equal] = cases[i];
    EXPECT_EQ(OverlayDictionariesEqual(kind, a, b), equal) << "case " << i;
    // Equality must not depend on which side lacks the entry, so each pair is also compared the
    // other way round.
    EXPECT_EQ(OverlayDictionariesEqual(kind, b, a), equal) << "case " << i << ", reversed";
  }
}

}  // namespace
}  // namespace brod
