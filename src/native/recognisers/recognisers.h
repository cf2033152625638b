#pragma once

// Decides which page items become overlays, and of what kind. No recogniser fails or leaves a
// change in the document: what cannot be made sense of is simply not an overlay.

#include "native/overlay_records.h"

namespace brod {

/// Where on which page an item was met: what all the records for it and its content share.
struct ItemSite {
  const NativeOverlayContext& context;
  UID ownerPage = kInvalidUID;
  std::uint32_t depth = 0;
  std::shared_ptr<IOverlayAssetGenerator> generator;

  RecordPtr NewRecord(UIDRef item, OverlayKind kind, NativeSubtype subtype) const;
  /// The same, with the item's overlay name.
  RecordPtr NewNamedRecord(UIDRef item, OverlayKind kind, NativeSubtype subtype) const;
};

/// The records for an item, with those of its content nested in them; none when it is no overlay.
/// There are several for a button that is also a link, and for text with links in several columns.
/// `nesting` counts the scrollable frames around the item, and the innermost state as one.
RecordList ParseNativeOverlay(UIDRef item, const ItemSite& site, int nesting = 0);

/// Whether the item is a multi-state object that the reader has a way to change.
bool IsInteractiveMultiStateObject(UIDRef item);

}  // namespace brod
