#pragma once

#include <unordered_map>

#include "overlays/overlay_creator.h"

namespace brod {

struct Appearance;
struct ContainerOverlay;

/// Builds the overlays of one export, or the children of one container, and numbers them as they
/// arrive. The portrait descriptions come first; the landscape ones then find their overlays by ID.
class SDKOverlayBuilder final : public BaseOverlayCreator {
 public:
  ObjectPtr NewDictionary() const override { return NewDictionaryObject(); }
  ErrorCode CreateOverlay(const ObjectPtr& description) override;
  void SetCurrentProvider(const ITWUnknown* provider) override { provider_ = provider; }
  OverlayList GetSortedOverlays() override;
  OverlayList GetOverlays() const override { return overlays_; }

  /// Begins the descriptions of an orientation: the page offset and the numbering start again.
  void SetOrientation(Orientation orientation);
  /// The offset is added to all bounds, so that the pages of a document share one space.
  void MovePageOffsetDown(TWReal distance) { pageOffset_.y += distance; }

 private:
  ErrorCode ReadDescription(const ObjectPtr& description);
  ErrorCode ReadChildren(ContainerOverlay& container, const ObjectPtr& description) const;
  void Number(BaseOverlay& overlay, const Appearance& appearance);
  PluginID CreatorPluginID() const;
  OverlayPtr Find(const WideString& id) const;
  void Add(const OverlayPtr& overlay);

  Orientation orientation_ = Orientation::kPortrait;
  OverlayList overlays_;
  std::unordered_map<WideString, OverlayPtr> overlaysByID_;
  TWPoint pageOffset_;
  std::uint32_t nextIndex_ = 0;
  bool sorted_ = false;
  const ITWUnknown* provider_ = nullptr;
  /// The number of containers around this builder's overlays.
  int nesting_ = 0;
};

}  // namespace brod
