#pragma once

// Changes to the overlay settings of a page item that go beyond writing one label.

#include "host/error_code.h"
#include "host/uid.h"
#include "host/wide_string.h"

namespace brod {

/// Whether the item may hold overlay settings: page items do, and a document, for one, does not.
bool HoldsOverlaySettings(UIDRef item);

/// Two labels stand for something that the host keeps too: "AutoStart" for whether the item's one
/// movie or sound plays on page load, and "HideBeforePlaying" for whether a multi-state object is
/// hidden until triggered. This makes the host's agree, and does nothing for any other key.
ErrorCode PassSettingToHost(UIDRef item, WideView labelKey, WideView value);

struct OverlayReset {
  /// Also removes "URL" and "AssetList", for the types whose content they name.
  bool clearsAssets = false;
  /// Also removes "Type", so that the item declares no overlay any more.
  bool clearsType = false;
};

/// Gives the item the default settings of an overlay type, as one undo step. The type's word is
/// read in any letter case, and an unknown one has no settings. Of the default label only what
/// older documents wrote there goes, and any item of a setting that the reset removes, since a
/// reader would find it there; the designer's own text stays. `kFailure` for anything but a page
/// item. The answer is that of the labels: the host's own setting follows them where it can, and
/// its failure is not reported.
ErrorCode ResetOverlayDefaults(UIDRef item, WideView typeWord, OverlayReset reset);

}  // namespace brod
