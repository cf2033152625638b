#pragma once

#include "headless/html/article.h"

namespace headless {

/// Appends a frame that shows an HTML item's code, or its package, which it unpacks. A package
/// that is missing shows nothing; one that is damaged fails the export.
void AddWebContent(HtmlArticle& article, const Node& item, CHTMLNode& content);

}  // namespace headless
