#pragma once

#include "headless/html/article.h"
#include "headless/html/page_tree.h"

namespace headless {

/// Hides the states that do not show at rest, and adds what changes them: the effects and the
/// effect group of each multi-state object, and the rules by which a button follows the mouse.
void AddStateRules(HtmlArticle& article, const PageTree& page);

}  // namespace headless
