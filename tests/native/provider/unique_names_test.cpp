#include "native/provider/unique_names.h"

#include <gmock/gmock.h>

namespace brod {
namespace {

using enum OverlayKind;
using testing::ElementsAre;

class UniqueNamesTest : public testing::Test {
 protected:
  /// The IDs for a page whose records are of these kinds, and are all called "Box".
  std::vector<std::string> IdsOfPage(Orientation orientation, std::uint32_t pageIndex,
                                     std::initializer_list<OverlayKind> kinds) {
    std::vector<std::pair<OverlayKind, WideView>> named;
    for (const OverlayKind kind : kinds) named.emplace_back(kind, u"Box");
    return IdsOfPage(orientation, pageIndex, named);
  }

  std::vector<std::string> IdsOfPage(Orientation orientation, std::uint32_t pageIndex,
                                     const std::vector<std::pair<OverlayKind, WideView>>& named) {
    RecordList records;
    for (const auto& [kind, name] : named) {
      // Field by field, which the optimiser does not warn of.
      const auto record = std::make_shared<NTXOverlayParams>();
      record->openPageIndex = pageIndex;
      record->kind = kind;
      record->name = WideString(name);
      records.push_back(record);
    }
    AssignUniqueNames(records, orientation, names_);

    std::vector<std::string> ids;
    for (const RecordPtr& record : records) ids.push_back(ToUtf8(record->Id()));
    return ids;
  }

 private:
  PerOrientation<OverlayNameMap> names_;
};

TEST_F(UniqueNamesTest, NamesakesAreNumberedThroughTheDocument) {
  EXPECT_THAT(IdsOfPage(Orientation::kPortrait, 0, {kVideo, kHyperlink, kAd}),
              ElementsAre("Box", "Box", "Box_2"));
  EXPECT_THAT(IdsOfPage(Orientation::kPortrait, 1, {kVideo}), ElementsAre("Box_3"));
}

// A number that a user gave a name already is passed over, on the page and on pages before and
// after it, so that no two items become one overlay.
TEST_F(UniqueNamesTest, ANumberedNameIsNoOtherRecordsName) {
  EXPECT_THAT(IdsOfPage(Orientation::kPortrait, 0,
                        {{kButton, u"Next"}, {kButton, u"Next"}, {kButton, u"Next_2"}}),
              ElementsAre("Next", "Next_3", "Next_2"));
  EXPECT_THAT(IdsOfPage(Orientation::kPortrait, 1, {{kContainer, u"G_2"}}), ElementsAre("G_2"));
  EXPECT_THAT(IdsOfPage(Orientation::kPortrait, 2, {{kContainer, u"G"}, {kContainer, u"G"}}),
              ElementsAre("G", "G_3"));
  EXPECT_THAT(IdsOfPage(Orientation::kPortrait, 3, {{kButton, u"B"}, {kButton, u"B"}}),
              ElementsAre("B", "B_2"));
  EXPECT_THAT(IdsOfPage(Orientation::kPortrait, 4, {{kContainer, u"B_2"}, {kVideo, u"B_2"}}),
              ElementsAre("B_2_2", "B_2_3"));

  // The landscape document pairs its items with these, and numbers the rest apart from both.
  EXPECT_THAT(IdsOfPage(Orientation::kLandscape, 0,
                        {{kButton, u"Next"},
                         {kButton, u"Next"},
                         {kButton, u"Next_2"},
                         {kAd, u"Next"},
                         {kAd, u"Next_3"}}),
              ElementsAre("Next", "Next_3", "Next_2", "Next_2_3", "Next_3_2"));
}

TEST_F(UniqueNamesTest, LandscapeRecordsTakeOverFromTheirPartners) {
  IdsOfPage(Orientation::kPortrait, 0, {kContainer, kContainer});
  IdsOfPage(Orientation::kPortrait, 2, {kAd, kVideo});

  EXPECT_THAT(IdsOfPage(Orientation::kLandscape, 0, {kContainer, kContainer, kVideo}),
              ElementsAre("Box", "Box_2", "Box_2_3"));
  EXPECT_THAT(IdsOfPage(Orientation::kLandscape, 1, {kAd}), ElementsAre("Box_2_3_4"));
  EXPECT_THAT(IdsOfPage(Orientation::kLandscape, 2, {kVideo}), ElementsAre("Box_4"));
}

}  // namespace
}  // namespace brod
