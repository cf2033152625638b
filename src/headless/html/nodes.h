#pragma once

// Short ways to build the library's trees. Each answers the node that it has appended.

#include "host/html_dom.h"

namespace headless {

using Loom::CHTMLNode;

CHTMLNode& AddElement(CHTMLNode& parent, WideView name,
                      const CHTMLNode::Attributes& attributes = {});
CHTMLNode& AddText(CHTMLNode& parent, WideView text);

CHTMLNode& AddRule(CHTMLNode& parent, WideView selector,
                   const CHTMLNode::Attributes& properties = {});
CHTMLNode& AddBlock(CHTMLNode& parent, WideView name, WideView argument, WideView value);

void AddProperties(CHTMLNode& node, const CHTMLNode::Attributes& properties);

/// The properties that put a box at `place`.
CHTMLNode::Attributes PlaceProperties(const TWRect& place);

/// The same as the value of a "style" attribute.
WideString PlaceStyle(const TWRect& place);

}  // namespace headless
