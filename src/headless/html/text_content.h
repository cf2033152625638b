#pragma once

#include "headless/html/article.h"

namespace headless {

/// Appends a text frame's lines, each at its place, so that no browser breaks them otherwise. They
/// leave room for the anchored items, which have boxes of their own.
void AddTextLines(HtmlArticle& article, const Node& frame, CHTMLNode& content);

}  // namespace headless
