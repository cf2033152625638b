#pragma once

#include <string>

#include "host/wide_string.h"

namespace headless {

// Any text, as UTF-8 that is well-formed in that place of an XML document.

std::string XmlName(WideView name);
std::string XmlText(WideView text);
/// For a value between double quotes.
std::string XmlAttributeValue(WideView text);
std::string XmlCommentText(WideView text);

}  // namespace headless
