#pragma once

#include "headless/html/article.h"
#include "headless/html/page_tree.h"

namespace headless {

/// Appends the item's box, with all that is in it, and writes the files that it needs.
void AddBox(HtmlArticle& article, const PlacedItem& item, CHTMLNode& parent);

}  // namespace headless
