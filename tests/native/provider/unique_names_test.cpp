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
    RecordList records;
    for (const OverlayKind kind : kinds) {
      // Field by field, which the optimiser does not warn of.
      const auto record = std::make_shared<NTXOverlayParams>();
      record->openPageIndex = pageIndex;
      record->kind = kind;
      record->name = u"Box";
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
