#pragma once

#include "host/error_code.h"
#include "overlays/base_overlay.h"
#include "shared/typed_dictionary.h"

namespace brod {

/// What a setup provider hands its overlay descriptions to.
class OverlayCreator : Pinned {
 public:
  virtual ~OverlayCreator() = default;

  /// An empty description, for the provider to fill.
  virtual ObjectPtr NewDictionary() const = 0;

  /// Makes an overlay of the description or, when its ID is known, merges it into that overlay.
  /// After a failure there is no new overlay, but a known one keeps what was read until then.
  ///
  /// - `kInvalidArgumentErr`: a required key is missing, an action has a parameter that cannot be
  ///   an attribute, or containers or action groups are nested too deeply.
  /// - `kOverlayKindMismatchErr`: an overlay of another kind has the ID.
  /// - `kAssetUnreadableErr`: an asset is missing or cannot be measured, or a URL is not valid.
  /// - `kUnsupportedPlaceholderErr`: buttons are described for a slideshow that does not exist.
  /// - `kPanSmallerThanViewportErr`: an image pan's image does not fill its viewport.
  virtual ErrorCode CreateOverlay(const ObjectPtr& description) = 0;
};

/// The creator as its owner sees it.
class BaseOverlayCreator : public OverlayCreator {
 public:
  /// New overlays count as made by the plug-in of `provider`, which may be null.
  virtual void SetCurrentProvider(const ITWUnknown* provider) = 0;
  /// For when all descriptions are in: the first call sorts by index, keeping ties in order.
  virtual OverlayList GetSortedOverlays() = 0;
  virtual OverlayList GetOverlays() const = 0;
};

/// Names `provider` to a creator, which may be null, for as long as it lives.
class [[nodiscard]] CurrentProviderScope : Pinned {
 public:
  CurrentProviderScope(BaseOverlayCreator* creator, const ITWUnknown& provider)
      : creator_(creator) {
    if (creator_) creator_->SetCurrentProvider(&provider);
  }
  ~CurrentProviderScope() {
    if (creator_) creator_->SetCurrentProvider(nullptr);
  }

 private:
  BaseOverlayCreator* creator_;
};

}  // namespace brod
