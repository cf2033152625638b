/*
 * Builds nodes of the library's trees: each one is allocated here, handed over to its parent, and
 * answered by reference, so the tree owns it and a caller may go on filling it. Elements take
 * attributes, while rules take properties, which go through AddProperties. PlaceProperties turns a
 * rectangle into four CSS lengths, and PlaceStyle makes inline style text from the same list, so
 * that both ways of placing a box agree.
 */
#include "headless/html/nodes.h"

#include "headless/html/css_text.h"

namespace headless {

CHTMLNode& AddElement(CHTMLNode& parent, WideView name, const CHTMLNode::Attributes& attributes) {
  CHTMLNode& element = parent.Append(std::make_unique<CHTMLNode>(Loom::NodeType::kElement, name));
  for (const auto& [attribute, value] : attributes) element.SetAttribute(attribute, value);
  return element;
}

CHTMLNode& AddText(CHTMLNode& parent, WideView text) {
  return parent.Append(std::make_unique<CHTMLNode>(Loom::NodeType::kText, WideView(), text));
}

CHTMLNode& AddRule(CHTMLNode& parent, WideView selector, const CHTMLNode::Attributes& properties) {
  CHTMLNode& rule = parent.Append(std::make_unique<Loom::CHTMLStyle>(selector));
  AddProperties(rule, properties);
  return rule;
}

CHTMLNode& AddBlock(CHTMLNode& parent, WideView name, WideView argument, WideView value) {
  CHTMLNode& block = parent.Append(std::make_unique<Loom::CHTMLStyleBlock>(name));
  block.SetAttribute(argument, value);
  return block;
}

void AddProperties(CHTMLNode& node, const CHTMLNode::Attributes& properties) {
  for (const auto& [name, value] : properties) node.AddProperty(name, value);
}

CHTMLNode::Attributes PlaceProperties(const TWRect& place) {
  return {{u"left", CssLength(place.left)},
          {u"top", CssLength(place.top)},
          {u"width", CssLength(place.Width())},
          {u"height", CssLength(place.Height())}};
}

// Each declaration reads "name: value", and the semicolon stands only between them, so text
// appended to the result needs one of its own first.
WideString PlaceStyle(const TWRect& place) {
  std::vector<WideString> declarations;
  for (const auto& [name, value] : PlaceProperties(place)) {
    declarations.push_back((name + u": ").append(value));
  }
  return Join(declarations, u"; ");
}

}  // namespace headless
