#pragma once

#include <memory>
#include <string>

#include "headless/document/lecd/document_error.h"
#include "headless/document/model.h"

namespace headless {

inline constexpr int kFormatVersion = 1;

/// The model of a .lecd file's text. Throws a `DocumentError` for the first fault in it.
std::unique_ptr<Model> ReadModel(std::string source);

}  // namespace headless
