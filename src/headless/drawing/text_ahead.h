#pragma once

#include <functional>

#include "headless/document/model.h"

namespace headless {

/// Work for the calling thread while it waits for the picture at `node`
/// (`ImageCache::WhileWaiting`): each call lays out one text frame that is drawn soon, on `node`'s
/// page or one of those that follow, so that drawing it finds its layout kept (`LayOutTextAhead`).
/// False once none is left.
std::function<bool()> TextToLayOutWhileWaiting(const Node& node);

}  // namespace headless
