#pragma once

// Where an item's box lies. Its origin is the top left corner of the item's bounds.

#include "headless/document/model.h"
#include "headless/html/nodes.h"

namespace headless {

/// The box before it is transformed, in its parent's box; that of a page's item is the spread's.
TWRect BoxPlace(const Node& item);

/// How the box is turned, scaled or skewed about its origin.
TWMatrix BoxTransform(const Node& item);

/// An area of the item's inner coordinates, in those of its box.
TWRect InBox(const Node& item, const TWRect& area);

/// Where a page lies in the box of its spread.
TWRect PagePlace(const Node& page);

CHTMLNode& AddBoxRule(CHTMLNode& styleSheet, const Node& item);

/// The rules that every export has.
void AddStandingRules(CHTMLNode& styleSheet);

}  // namespace headless
