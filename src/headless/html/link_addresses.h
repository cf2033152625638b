#pragma once

#include "headless/html/article.h"

namespace headless {

/// Where a link leads. Empty for a page of this document that is not written.
WideString LinkAddress(const HtmlArticle& article, const Hyperlink& link);

/// Where an action of `source`, a button or a page, leads. Empty when it leads nowhere.
WideString ActionAddress(const HtmlArticle& article, const Node& source, const Action& action);

}  // namespace headless
