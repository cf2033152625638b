#pragma once

#include "native/provider/page_overlays.h"
#include "shared/export_options.h"
#include "shared/overlay_filters.h"

namespace brod {

/// Decides, for each kind of render, which interactive items stay out of it because the viewer
/// shows them itself, and which are first put back to their top state.
class PassControl {
 public:
  /// Suppresses no kind.
  PassControl() = default;
  /// The rules for an export: the built-in ones, as "NativeOverlays.config" amends them.
  explicit PassControl(const ArticleExportOptions& options);

  /// `kind` is what `page` classifies the item as.
  bool IsKindSuppressedInPass(OverlayKind kind, DrawPass pass, UIDRef item,
                              const PageOverlays& page) const;
  bool ResetsKindInPass(OverlayKind kind, DrawPass pass) const;

 private:
  const NativePassSettings& SettingsFor(DrawPass pass) const;

  static constexpr bool kReset = true;
  NativePassSettings assetPass_{{}, kReset, kReset, kReset};
  NativePassSettings thumbnailPass_ = assetPass_;
  NativePassSettings scrubberPass_ = assetPass_;
  /// Whether objects that are hidden until triggered stay out of every render.
  bool hidesUntriggeredObjects_ = false;
};

/// Shows the first state of a button or a multi-state object; any other item is left alone.
void ResetToTopState(UIDRef item, TemporaryChanges& changes);

}  // namespace brod
