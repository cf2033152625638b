/*
 * Checks how overlay names are put together from an item's name or uid, a second uid, a position
 * and the orientation.
 */
#include "native/overlay_names.h"

#include "support/documents.h"
#include "support/host_test.h"

namespace brod {
namespace {

using enum Orientation;
using OverlayNamesTest = test::HostTest;

TEST_F(OverlayNamesTest, OnlyANamedItemIsCalledTheSameInBothOrientations) {
  const IDocument& document = test::OpenDocument(Path(u"a.lecd"), test::OnePage(R"(
    {"type": "multiState", "id": "named", "name": "Photo 1/2", "states": [{"name": "A:B"}]},
    {"type": "button", "id": "plain", "normal": []})"));
  const UIDRef named = test::Item(document, u"named");
  const UIDRef plain = test::Item(document, u"plain");

  // Characters such as "/" and ":" are dropped, and an invalid uid adds no part.
  EXPECT_EQ(GetItemOverlayName(named, UID{213}, kLandscape), u"Photo 12_213");
  EXPECT_EQ(GetItemOverlayName(named, kInvalidUID, kPortrait), u"Photo 12");
  EXPECT_EQ(GetStateOverlayName(named, 0, UID{213}, kPortrait), u"Photo 12_213_AB");
  EXPECT_EQ(GetItemOverlayName(plain, UID{213}, kLandscape),
            u"button_" + IntegerText(static_cast<int>(plain.uid)) + u"_213_L");
  // The button has no picture for its down state, hence the empty name.
  EXPECT_EQ(MakeStateImageName(plain, kButtonDownState, kInvalidUID, kPortrait), u"");
}

TEST_F(OverlayNamesTest, APositionIsRoundedAndCountsUnlessItHasNoExtent) {
  const auto at = [](const TWRect& position) {
    return ComposeOverlayName(u"link", UID{7}, kInvalidUID, kPortrait, position);
  };
  EXPECT_EQ(at({-3.6, 10.5, 20, 20}), u"link_7_-4_11_P");
  // Zero width alone does not drop the position, since the height is 5. The text has no "-0" and
  // no exponent.
  EXPECT_EQ(at({-0.2, 1e6, -0.2, 1e6 + 5}), u"link_7_0_1000000_P");
  EXPECT_EQ(at({3, 4, 3, 4}), u"link_7_P");
}

}  // namespace
}  // namespace brod
