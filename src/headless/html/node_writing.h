#pragma once

#include <string>

#include "host/html_dom.h"
#include "host/stream.h"

namespace headless {

/// The text of a style sheet, in UTF-8.
std::string StyleSheetText(const Loom::CHTMLNode& root);

/// Writes an XHTML document. False when the stream has not taken all of it.
[[nodiscard]] bool WriteXhtml(const Loom::CHTMLNode& root, ITWStream& stream);

}  // namespace headless
