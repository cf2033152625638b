#pragma once

// Typed questions about a parsed document. They look at direct children only, compare names
// exactly, and answer nothing for what is absent or does not convert.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "host/geometry.h"
#include "host/xml.h"

namespace brod {

using XmlElements = std::vector<const XMLNode*>;

/// The root element.
std::optional<XMLNode> ParseXmlBuffer(std::string_view bytes);
std::optional<XMLNode> ParseXmlStream(ITWStream& stream);

const XMLNode* FindChildElement(const XMLNode& element, WideView tag);
bool HasChildElement(const XMLNode& element, WideView tag);
XmlElements FindChildElements(const XMLNode& element, WideView tag);
XmlElements FindChildElementsInList(const XmlElements& elements, WideView tag);

/// A text node's text, or that of an element's own text nodes.
WideString GetNodeText(const XMLNode& node);
std::optional<WideString> GetChildText(const XMLNode& element, WideView tag);
std::optional<bool> GetChildBool(const XMLNode& element, WideView tag);
std::optional<std::uint32_t> GetChildHexInt(const XMLNode& element, WideView tag);
std::optional<double> GetChildReal(const XMLNode& element, WideView tag);

std::optional<WideString> GetAttributeValue(const XMLAttributes& attributes, WideView name);
std::optional<WideString> GetAttributeValue(const XMLNode& element, WideView name);
bool HasAttribute(const XMLNode& element, WideView name);
std::optional<double> GetAttributeReal(const XMLNode& element, WideView name);
/// From "x" and "y", and from those with "width" and "height".
std::optional<TWPoint> GetPointAttributes(const XMLNode& element);
std::optional<TWRect> GetRectAttributes(const XMLNode& element);

/// Exactly "true" or "false".
std::optional<bool> ParseXmlBool(WideView text);
/// The hexadecimal number that the text starts with, with or without "0x".
std::optional<std::uint32_t> ParseXmlHexInt(WideView text);

}  // namespace brod
