#pragma once

#include "headless/document/content.h"
#include "headless/document/lecd/json_value.h"

namespace headless {

/// The "actions" of a button or page. Whether their targets exist is not yet known.
std::vector<Action> TakeActions(JsonObject& owner);

}  // namespace headless
