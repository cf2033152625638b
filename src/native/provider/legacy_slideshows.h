#pragma once

#include "native/recognisers/recognisers.h"

namespace brod {

/// For packages that have slideshows in place of containers and buttons: the multi-state objects of
/// one page, and the buttons that drive them. It stays empty for all other packages.
class LegacySlideshows {
 public:
  LegacySlideshows() = default;
  explicit LegacySlideshows(UIDRef page);

  /// Whether the item is a slideshow or one of its buttons.
  bool Includes(UIDRef item) const;
  /// Whether the viewer will show such an item, so that the page need not.
  bool IsShownByViewer(UIDRef item) const;

  /// Takes note of a drawn item that no recogniser has claimed.
  void NoteLegacySlideshowCandidate(UIDRef item, const ItemSite& site);
  /// The records for the noted objects that something drives, in drawing order.
  RecordList BuildLegacySlideshowRecords() const;

 private:
  void CollectLegacySlideshowCandidates(UIDRef spread);

  bool enabled_ = false;
  /// Of the whole spread, drawn or not.
  UIDList objects_;
  UIDList buttons_;
  /// As they were drawn.
  RecordList candidates_;
  UIDList buttonCandidates_;
};

}  // namespace brod
