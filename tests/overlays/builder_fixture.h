/*
 * Supplies the builder and the description makers shared by the tests that turn dictionaries into
 * overlays. `Description` and `List` build the input, `Create` hands it to the test's one builder,
 * and `Last` and `Order` read the result back. The builder keeps its overlays, orientation and
 * page offset from call to call, so the order of calls within a test matters.
 */
#pragma once

#include <gmock/gmock.h>

#include "overlays/overlay_builder.h"
#include "overlays/overlay_model.h"
#include "support/article_test.h"
#include "support/images.h"

namespace test {

inline constexpr TWRect kBounds{10, 20, 110, 70};

/// A description with the required common keys, which `keys` may replace.
inline brod::ObjectPtr Description(const char16_t* type, WideView id, const Entries& keys = {}) {
  Entries all = {
      {u"Type", type}, {u"ID", WideString(id)}, {u"Bounds", brod::NewRectArray(kBounds)}};
  // These come after the defaults, so a second "Bounds" takes effect only because the later of two
  // equal keys wins.
  all.insert(all.end(), keys.begin(), keys.end());
  return DictionaryOf(all);
}

/// An array of dictionaries.
inline brod::ObjectPtr List(const std::vector<Entries>& elements) {
  brod::ObjectPtr array = brod::NewArrayObject();
  for (const Entries& element : elements) array->Append(DictionaryOf(element));
  return array;
}

class BuilderTest : public HostTest {
 protected:
  void Create(const char16_t* type, WideView id, const Entries& keys = {}) {
    ASSERT_EQ(builder.CreateOverlay(Description(type, id, keys)), kSuccess);
  }

  /// The overlay that was made last.
  template <class Overlay>
  const Overlay& Last() const {
    // The local list is gone on return, so the reference holds only as long as the builder keeps
    // the overlay. The cast throws if the overlay is of another kind.
    const brod::OverlayList overlays = builder.GetOverlays();
    return dynamic_cast<const Overlay&>(*overlays.at(overlays.size() - 1));
  }

  /// An image's "Thumbnail" of `picture`, which goes to `path` in the package.
  brod::DictionaryEntry ThumbnailAt(const char16_t* path) const {
    return {
        u"Thumbnail",
        brod::DictionaryOf(
            {{u"File", picture}, {u"ID", u"t"}, {u"Width", 4}, {u"Height", 3}, {u"Path", path}})};
  }

  brod::SDKOverlayBuilder builder;
  // Measures 40 by 30, which size and viewport checks count on. `oneAsset` reads it, so it has to
  // be declared first.
  const LXFile picture = Write(u"picture.png", PngBytes({40, 30}));
  const brod::DictionaryEntry oneAsset{u"AssetList",
                                       List({{{u"File", picture}, {u"ID", u"1"}, {u"Tag", u"t"}}})};
};

/// "ID=index" for each.
inline std::vector<std::string> Order(const brod::OverlayList& overlays) {
  std::vector<std::string> order;
  for (const brod::OverlayPtr& overlay : overlays) {
    order.push_back(ToUtf8(overlay->GetID()) + "=" + std::to_string(overlay->GetIndex()));
  }
  return order;
}

}  // namespace test
