#pragma once

#include "headless/html/article.h"
#include "headless/html/page_tree.h"

namespace headless {

/// Adds what the page and its buttons do: the trigger lists, the initial effect, and the show,
/// hide and media effects that those name.
void AddTriggers(HtmlArticle& article, const PageTree& page);

}  // namespace headless
