#pragma once

#include <string>

#include "headless/document/model.h"

namespace headless {

/// The text of the model's .lecd file: the JSON that it was read from, with its keys in their
/// order, and with nothing altered but the values that have changed since.
std::string WriteModel(const Model& model);

}  // namespace headless
