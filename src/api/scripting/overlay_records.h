#pragma once

#include "host/script_data.h"
#include "overlays/base_overlay.h"

namespace brod {

/// The entries of the overlay's kind, if scripts know it, and then those that every overlay has.
ScriptList OverlayToScriptRecord(const BaseOverlay& overlay);

}  // namespace brod
