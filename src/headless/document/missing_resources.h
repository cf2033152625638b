#pragma once

#include <string>
#include <vector>

#include "headless/document/document.h"

namespace headless {

bool IsFontInstalled(const WideString& family);

/// One line for each linked file and each font that the document needs and this machine lacks.
std::vector<std::string> DescribeMissingResources(const Document& document);

}  // namespace headless
