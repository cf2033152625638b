#pragma once

#include <string>
#include <vector>

#include "headless/document/document.h"

namespace headless {

/// One line for each text frame on the document's pages that has no room for all of its text,
/// which a designer would otherwise learn of only by looking: "tides.lecd: page 2: the text frame
/// "Lede" has no room for 120 characters, which are left out".
std::vector<std::string> DescribeOverflowingText(const Document& document);

}  // namespace headless
