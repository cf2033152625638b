#pragma once

// From the descriptor of a placeholder to an overlay description.

#include "host/error_code.h"
#include "overlays/fpo_descriptor.h"
#include "shared/typed_dictionary.h"

namespace brod {

/// A placeholder on a page.
struct FpoItem {
  FPOOverlayParams params;
  /// In the pixels of its page's image.
  TWRect bounds;
  /// The placed file. Relative references are looked for beside it, and then in `assetsFolder`.
  LXFile file;
  LXFile assetsFolder;
};

/// Fills an empty description.
///
/// - `kUnsupportedPlaceholderErr`: legacy audio, or an unknown type.
/// - `kAssetNotFoundErr`: a file that the descriptor names cannot be found.
/// - The codes of `ResolveNavtoStackLink`.
ErrorCode WriteFpoDescription(const FpoItem& item, const ObjectPtr& description);

/// Such a placeholder is no overlay of its own, but a button of the slideshow with its ID.
bool IsFpoSlideshowButton(const FPOOverlayParams& params);
/// Adds the button to the description of its slideshow's buttons, which is empty at first.
ErrorCode WriteFpoSlideshowButton(const FpoItem& item, const ObjectPtr& description);

}  // namespace brod
