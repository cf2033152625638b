#pragma once

#include <memory>
#include <set>
#include <vector>

#include "host/wide_string.h"
#include "shared/draw_pass.h"
#include "shared/overlay_kind.h"

namespace brod {

using OverlayKindSet = std::set<OverlayKind>;

/// Says which kinds of placeholder stay out of a render.
class SuppressedFPOFilter {
 public:
  virtual ~SuppressedFPOFilter() = default;
  virtual bool IsSuppressed(OverlayKind kind) const = 0;
};

using FPOFilterPtr = std::shared_ptr<const SuppressedFPOFilter>;

class SimpleFPOFilter final : public SuppressedFPOFilter {
 public:
  explicit SimpleFPOFilter(OverlayKindSet kinds) : kinds_(std::move(kinds)) {}

  bool IsSuppressed(OverlayKind kind) const override { return kinds_.contains(kind); }

 private:
  OverlayKindSet kinds_;
};

/// Suppresses slideshows only.
FPOFilterPtr MakeDefaultFpoFilter();

// Lists of words, parted by commas and spaces. Unknown words are passed over.

std::vector<DrawPass> ParsePassList(WideView text);
/// A word that starts with "-" takes its kinds out again: "all, -audio".
OverlayKindSet ParseOverlayKindList(WideView text);

/// How the host's own interactive items are drawn in one pass.
struct NativePassSettings {
  OverlayKindSet suppressedKinds;
  bool resetHyperlinks = false;
  bool resetButtons = false;
  bool resetSlideshows = false;
};

/// Changes those of `settings` that "NativeOverlays.config" has a key for.
void LoadNativeOverlaysConfig(NativePassSettings& settings, DrawPass pass);

}  // namespace brod
