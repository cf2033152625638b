#pragma once

#include "host/unknown.h"

namespace brod {

/// Also the first of the plug-in's class, interface and implementation IDs, and of its error codes.
inline constexpr PluginID kBroadsheetPluginID{0x21900};

}  // namespace brod
