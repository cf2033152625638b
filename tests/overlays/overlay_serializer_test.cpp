/*
 * Builds overlays from description dictionaries and checks the dictionaries that the serializer
 * writes back. Create or CreateOverlay feeds a builder, the overlay it yields is written out, and
 * Text flattens the values on both sides to strings, so that whole trees compare in one step and a
 * mismatch can be read. The last test writes a whole list instead and looks at what is left after
 * a failure.
 */
#include "overlays/overlay_serializer.h"

#include "builder_fixture.h"

namespace test {
namespace {

using namespace brod;

// Tries each scalar type in turn and treats what is left as a dictionary or an array. The marks
// keep types apart: the integer 1 prints as 1, the real 1.0 as 1r and a string in quotes, so a
// setting that changes type on the way fails. A missing value prints as none. Files print by name
// alone, so two files with the same name in different folders look equal, as do an empty
// dictionary and an empty array.
std::string Text(const ObjectPtr& value) {
  if (!value) return "none";
  if (const auto flag = value->GetBoolean()) return *flag ? "true" : "false";
  if (const auto number = value->GetInteger()) return std::to_string(*number);
  if (const auto number = value->GetReal()) return ToUtf8(RealText(*number)) + "r";
  if (const auto text = value->GetString()) return "'" + ToUtf8(*text) + "'";
  if (const auto file = value->GetFile()) return ToUtf8(file->Name());
  std::string text;
  for (const WideString& key : value->GetKeys()) {
    text += " " + ToUtf8(key) + "=" + Text(value->Get(key));
  }
  for (const ObjectPtr& element : GetArrayElements(value)) text += " " + Text(element);
  return "(" + text + " )";
}

class SerializerTest : public BuilderTest {
 protected:
  ObjectPtr Written() const { return WriteOverlayToDictionary(Last<BaseOverlay>()); }
};

// Each setting is tried alone. The overlay is written without it, that result is patched with the
// expected value, and the patched copy must equal the overlay written with the setting. A value
// that lands under another key, or disturbs a second one, therefore fails too.
TEST_F(SerializerTest, EachSettingComesBackUnderItsOwnKey) {
  const DictionaryEntry url{u"URL", u"https://example.org/"};
  const DictionaryEntry start{u"AutoStart", true};
  const DictionaryEntry delay{u"AutoStartDelay", 1.5};
  const DictionaryEntry viewport{u"ViewportBounds", NewRectArray({0, 0, 4, 3})};
  // None of these is a default.
  const std::pair<const char16_t*, Entries> kinds[] = {
      {u"Audio", {start, delay, {u"ContinuePlayingInBackground", true}}},
      {u"Video",
       {start,
        delay,
        {u"PlayInline", false},
        {u"ShowControlsByDefault", true},
        {u"AllowPause", false},
        {u"HideWhenFinishedPlaying", false}}},
      {u"Slideshow",
       {start,
        {u"CrossfadeImages", false},
        {u"CrossfadeImagesDelay", 3.0},
        {u"DefaultSelected", false},
        {u"ReverseImageOrder", true},
        {u"Looping", 3},
        {u"AutoTransitionDuration", 4.0},
        {u"TapEnabled", true},
        {u"WipeEnabled", true},
        {u"WipeStop", true},
        {u"AutoPlayStopAtLast", true}}},
      {u"ImagePan", {{u"AnchorPoint", NewPointArray({0.25, 1})}}},
      {u"Panorama",
       {{u"UpLimit", 1.0},
        {u"DownLimit", 1.0},
        {u"LeftLimit", 1.0},
        {u"RightLimit", 1.0},
        {u"RotateX", 1.0},
        {u"RotateY", 1.0},
        {u"InitialFOV", 1.0},
        {u"MinimumFOV", 1.0},
        {u"MaximumFOV", 1.0}}},
      {u"WebView",
       {start,
        delay,
        {u"HasSoftBottom", true},
        {u"ScaleContentToFit", true},
        {u"UseTransparentBackground", true},
        {u"UserInteractionEnabled", false},
        {u"IsTrustedContent", true}}},
      {u"Hyperlink",
       {{u"URL", u"navto://tides"},
        {u"UpStateImage", picture},
        {u"DownStateImage", picture},
        {u"OpenInApplication", false},
        {u"RequireNavigationConfirmation", true}}},
      {u"360",
       {start,
        delay,
        {u"IsClockwise", false},
        {u"Looping", -1},
        {u"TapEnabled", true},
        {u"WipeEnabled", false},
        {u"CircularViewEnabled", false},
        {u"AutoPlayStopAtLast", true},
        {u"FramesPerSecond", 8.0}}},
      {u"Image",
       {{u"BackgroundColor", 5},
        {u"BackgroundAlpha", 0.5},
        {u"PDFBackgroundColor", 5},
        {u"PDFBackgroundAlpha", 0.5},
        {u"HorizontalJustification", u"right"},
        {u"VerticalJustification", u"top"},
        {u"ScalingBehavior", u"anisomorphic"}}},
      {u"Container",
       {{u"LayoutPolicy", u"Snap"},
        {u"ShowScrollIndicator", false},
        {u"HiddenUntilTriggered", true},
        {u"AllowCircularSwiping", false}}},
      {u"Button", {{u"StateTransitionDuration", 2.0}}},
  };
  for (const auto& [type, settings] : kinds) {
    // The init capture gives the lambda an ordinary variable, since a structured binding cannot be
    // captured by name before C++20.
    const auto write = [&, kind = type](const Entries& more) {
      Entries keys = {url, oneAsset, viewport};
      // The tested settings go last because Hyperlink's URL repeats a key that is already in the
      // list, and the later value is the one expected back.
      keys.insert(keys.end(), more.begin(), more.end());
      // A new builder for each write keeps overlays of earlier rounds out, so the one at index 0
      // is the one just made.
      SDKOverlayBuilder fresh;
      EXPECT_EQ(fresh.CreateOverlay(Description(kind, u"x", keys)), kSuccess);
      return WriteOverlayToDictionary(*fresh.GetOverlays().at(0));
    };
    for (const DictionaryEntry& setting : settings) {
      SCOPED_TRACE(ToUtf8(type) + " " + ToUtf8(setting.key));
      const ObjectPtr expected = write({});
      const ObjectPtr value = DictionaryOf({setting})->Get(setting.key);
      // If the value equalled what is written without the setting, the comparison below would pass
      // even for a setting that is ignored. This must run before Set overwrites the key.
      EXPECT_NE(Text(expected->Get(setting.key)), Text(value));
      expected->Set(setting.key, value);
      EXPECT_EQ(Text(write({setting})), Text(expected));
    }
  }
}

TEST_F(SerializerTest, WritesBothOrientationsOfASlideshow) {
  const DictionaryEntry button{
      u"ButtonList", List({{{u"TargetID", u"1"}, {u"Bounds", NewRectArray({0, 20, 5, 25})}}})};
  Create(u"Slideshow", u"x", {oneAsset, button});
  // The second Create reuses the ID x, so it adds a landscape side to the same overlay instead of
  // making another.
  builder.SetOrientation(Orientation::kLandscape);
  Create(u"Slideshow", u"x",
         {{u"AssetList", List({{{u"File", picture},
                                {u"ID", u"2"},
                                {u"PageIndex", 0},
                                {u"OverlayAssetType", u"pdf"}}})}});

  const ObjectPtr written = Written();
  // The portrait bounds are the union of the slideshow's frame (10, 20, 110, 70) and the button
  // (0, 20, 5, 25), which gives (0, 20, 110, 70). Display and button bounds are then counted from
  // that corner: the frame becomes (10, 0, 110, 50) and the button (0, 0, 5, 5). Landscape has no
  // button, so its display bounds start at 0, 0.
  EXPECT_EQ(GetDictRect(written, u"PortraitBounds"), (TWRect{0, 20, 110, 70}));
  EXPECT_EQ(GetDictRect(written, u"PortraitDisplayBounds"), (TWRect{10, 0, 110, 50}));
  EXPECT_EQ(GetDictRect(written, u"LandscapeDisplayBounds"), (TWRect{0, 0, 100, 50}));
  EXPECT_EQ(Text(written->Get(u"ButtonList")),
            "( ( Bounds=( 0r 0r 5r 5r ) Orientation='Portrait' SelectedID='' StopEnabled=false "
            "TargetID='1' ThumbnailID='' ) )");
  // Assets of both orientations share one list, each tagged with the orientation that was set when
  // it was described.
  EXPECT_EQ(Text(written->Get(u"AssetList")),
            "( ( Bounds=( 0r 0r 40r 30r ) File=picture.png ID='1' Orientation='Portrait' "
            "OverlayAssetType='raster' Tag='t' ) ( Bounds=( 0r 0r 40r 30r ) File=picture.png "
            "ID='2' Orientation='Landscape' OverlayAssetType='pdf' PageIndex=0 Tag='' ) )");
}

TEST_F(SerializerTest, WritesAContainersBehaviourAndChildrenAsTheyWereDescribed) {
  const ObjectPtr action =
      DictionaryOf({{u"Target", u"film"},
                    {u"Selector", u"play"},
                    {u"LoopCount", 1},
                    {u"Parameters", List({{{u"Key", u"k"}, {u"Value", u"v"}}})}});
  const ObjectPtr group =
      DictionaryOf({{u"Type", 1}, {u"LoopCount", 1}, {u"Actions", List({{{u"Action", action}}})}});
  // The empty Target is spelled out because whole subtrees are compared as text below, so a key
  // that only one side has would count as a difference.
  const ObjectPtr click =
      DictionaryOf({{u"Name", u"click"}, {u"Target", u""}, {u"ActionGroup", group}});
  const ObjectPtr matching = List({{{u"Type", 1},
                                    {u"Binding", DictionaryOf({{u"Target", u"a"},
                                                               {u"Attr", u"b"},
                                                               {u"Value", u"c"},
                                                               {u"Set", u"d"},
                                                               {u"To", u"e"},
                                                               {u"Else", u"f"}})}}});
  const ObjectPtr states = List({{{u"ID", u"Low"}, {u"Items", List({{{u"ID", u"child"}}})}}});
  const ObjectPtr described = Description(
      u"Container", u"x",
      {{u"States", DictionaryOf({{u"DefaultState", u"Low"}, {u"StatesArray", states}})},
       {u"EventHandlers",
        List({{{u"Type", u"swipe"}, {u"Handler", u"scroll"}, {u"ReverseDirection", true}}})},
       {u"Bindings", List({{{u"Type", 0}, {u"Binding", click}}})},
       {u"Children", ArrayOf({Description(u"Button", u"child", {{u"Bindings", matching}})})}});
  ASSERT_EQ(builder.CreateOverlay(described), kSuccess);

  const ObjectPtr written = Written();
  for (const WideView key : {u"Type", u"ID", u"States", u"EventHandlers", u"Bindings"}) {
    EXPECT_EQ(Text(written->Get(key)), Text(described->Get(key)));
  }
  // The child is checked key by key, and its landscape bounds read as an empty rectangle because
  // it was described in one orientation only.
  const ObjectPtr child = written->Get(u"Children")->GetAt(0);
  EXPECT_EQ(Text(GetDictValue(child, u"Bindings")), Text(matching));
  EXPECT_EQ(GetDictRect(child, u"LandscapeBounds"), TWRect());
}

TEST_F(SerializerTest, StopsAtAnAd) {
  Create(u"ScrollableContent", u"first");
  Create(u"Button", u"second");
  Create(u"Container", u"third", {{u"Children", ArrayOf({Description(u"Ad", u"ad")})}});
  Create(u"Button", u"fourth");

  const ObjectPtr array = NewArrayObject();
  // The Ad sits inside the third overlay, yet it fails the whole list: neither its container nor
  // the fourth overlay is added. The two entries written before it stay in the array, so a caller
  // must go by the result and not by whether the array is empty.
  EXPECT_EQ(WriteOverlayListToDictionary(builder.GetSortedOverlays(), array), kFailure);
  EXPECT_EQ(array->GetCount(), 2U);
  EXPECT_EQ(GetDictInt(array->GetAt(1), u"Depth"), 1);
}

}  // namespace
}  // namespace test
