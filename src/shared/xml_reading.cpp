/*
 * Turns XML bytes into a tree of nodes and answers typed questions about it. Each typed getter
 * works in two steps: a child or attribute is looked up by name, then its text goes to a parser
 * for that type. An absent text is replaced by an empty one, which the bool and hexadecimal
 * parsers refuse, so for them absent and malformed look the same to the caller. The find functions
 * return pointers into the tree, which must outlive them and keep its child lists unchanged.
 */
#include "shared/xml_reading.h"

#include <algorithm>
#include <charconv>

namespace brod {

std::optional<XMLNode> ParseXmlBuffer(std::string_view bytes) {
  MemoryStream stream{std::string(bytes)};
  return ParseXmlStream(stream);
}

std::optional<XMLNode> ParseXmlStream(ITWStream& stream) {
  return host::Xml().ParseDocument(stream);
}

const XMLNode* FindChildElement(const XMLNode& element, WideView tag) {
  // With several children of the same name the first in document order wins; FindChildElements
  // gives them all.
  const auto found = std::ranges::find(element.children, tag, &XMLNode::name);
  return found == element.children.end() ? nullptr : &*found;
}

bool HasChildElement(const XMLNode& element, WideView tag) {
  return FindChildElement(element, tag) != nullptr;
}

XmlElements FindChildElements(const XMLNode& element, WideView tag) {
  return FindChildElementsInList({&element}, tag);
}

XmlElements FindChildElementsInList(const XmlElements& elements, WideView tag) {
  // The result is grouped by parent in the order of the list, so a parent listed twice gives its
  // children twice. The list must hold no null pointers.
  XmlElements found;
  for (const XMLNode* element : elements) {
    for (const XMLNode& child : element->children) {
      if (child.name == tag) found.push_back(&child);
    }
  }
  return found;
}

WideString GetNodeText(const XMLNode& node) {
  WideString text = node.value;
  // Goes one level down and no further: the text of grandchildren is not added.
  for (const XMLNode& child : node.children) text += child.value;
  return text;
}

std::optional<WideString> GetChildText(const XMLNode& element, WideView tag) {
  const XMLNode* child = FindChildElement(element, tag);
  return child ? std::optional(GetNodeText(*child)) : std::nullopt;
}

std::optional<bool> GetChildBool(const XMLNode& element, WideView tag) {
  // Lower-casing first makes "TRUE" count here, though ParseXmlBool itself is exact. Spaces are
  // not stripped, so " true" gives nothing.
  return ParseXmlBool(ToLower(GetChildText(element, tag).value_or(u"")));
}

std::optional<std::uint32_t> GetChildHexInt(const XMLNode& element, WideView tag) {
  return ParseXmlHexInt(GetChildText(element, tag).value_or(u""));
}

std::optional<double> GetChildReal(const XMLNode& element, WideView tag) {
  return ParseLeadingReal(GetChildText(element, tag).value_or(u""));
}

std::optional<WideString> GetAttributeValue(const XMLAttributes& attributes, WideView name) {
  const auto found = std::ranges::find(attributes, name, &XMLAttribute::name);
  return found == attributes.end() ? std::nullopt : std::optional(found->value);
}

std::optional<WideString> GetAttributeValue(const XMLNode& element, WideView name) {
  return GetAttributeValue(element.attributes, name);
}

bool HasAttribute(const XMLNode& element, WideView name) {
  return GetAttributeValue(element, name).has_value();
}

std::optional<double> GetAttributeReal(const XMLNode& element, WideView name) {
  return ParseLeadingReal(GetAttributeValue(element, name).value_or(u""));
}

std::optional<TWPoint> GetPointAttributes(const XMLNode& element) {
  const auto x = GetAttributeReal(element, u"x");
  const auto y = GetAttributeReal(element, u"y");
  if (!x || !y) return std::nullopt;
  return TWPoint{*x, *y};
}

std::optional<TWRect> GetRectAttributes(const XMLNode& element) {
  const auto origin = GetPointAttributes(element);
  const auto width = GetAttributeReal(element, u"width");
  const auto height = GetAttributeReal(element, u"height");
  // All four numbers are required; a missing one is never taken as zero.
  if (!origin || !width || !height) return std::nullopt;
  return TWRect::FromSize(origin->x, origin->y, *width, *height);
}

std::optional<bool> ParseXmlBool(WideView text) {
  if (text != u"true" && text != u"false") return std::nullopt;
  return text == u"true";
}

std::optional<std::uint32_t> ParseXmlHexInt(WideView text) {
  constexpr std::string_view kPrefix = "0x";
  constexpr int kBase = 16;
  // " 0x1F " becomes "0x1f", then "1f", and gives 31. Lower-casing also lets "0X" match the
  // prefix, which has to go because from_chars does not accept one.
  std::string digits = ToUtf8(ToLower(StripWhiteSpace(text)));
  if (digits.starts_with(kPrefix)) digits.erase(0, kPrefix.size());
  std::uint32_t number = 0;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), number, kBase);
  // Parsing stops at the first character that is no digit, so "1fz" still gives 31. Nothing comes
  // back when no digit leads, as in "0x" alone, or when the number needs more than 32 bits.
  return result.ec == std::errc() ? std::optional(number) : std::nullopt;
}

}  // namespace brod
