#pragma once

#include "headless/document/lecd/json_value.h"
#include "headless/document/model.h"

namespace headless {

/// Adds the items, with all they hold, to the children of `page`. The layers have been read.
void ReadPageItems(Model& model, Node& page, const std::vector<JsonValue>& items);

}  // namespace headless
