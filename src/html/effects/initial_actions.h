#pragma once

#include <map>

#include "html/effects/action_lists.h"
#include "html/html_settings.h"
#include "html/overlay_objects.h"

namespace brod {

/// Stands in for a list without actions, which a viewer would take for a missing one.
inline constexpr WideView kNoOpEffect = u"orvex-qlm-no-op-effect";

/// A page's initial effect, taken apart by when a viewer runs each action.
struct InitialActions {
  struct ShowHide {
    bool show = false;
    bool hide = false;
  };

  /// When it loads the page.
  WideString initial;
  /// When the page comes into view.
  WideString autoplay;
  /// The same, where videos must not start by themselves. Empty when that makes no difference.
  WideString noVideo;

  /// The effects that these actions name, and that the style sheet may lack.
  bool needsNoOp = false;
  std::map<UIDRef, ShowHide> showHide;
};

InitialActions AnalyzeEffectActions(WideView initialEffect, IDataBase& database,
                                    const InteractivitySwitches& switches,
                                    const OverlayObjects& objects);

}  // namespace brod
