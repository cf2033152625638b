/*
 * Turns values of a package into XML elements and attributes: the Write functions send theirs
 * straight to the stream, while the Add functions append to a list that the caller writes with its
 * own element.
 */
#include "export/package/xml_helpers.h"

#include <algorithm>

#include "host/iso_time.h"
#include "shared/xml_element_scope.h"

namespace brod {

void WriteTextElement(IXMLOutStream& xml, WideView name, WideView text) {
  if (!text.empty()) xml.WriteTextElement(name, text);
}

// Unlike an empty text, a false flag is still written.
void WriteBooleanElement(IXMLOutStream& xml, WideView name, bool flag) {
  xml.WriteTextElement(name, BooleanText(flag));
}

void WriteBoundsElement(IXMLOutStream& xml, WideView name, const WholeRect& rect) {
  // The scope needs a variable: an unnamed one would end on this line, before the rectangle is
  // written.
  const XmlElementScope bounds(xml, name);
  XMLAttributes attributes;
  AddRectAttributes(attributes, rect);
  xml.WriteEmptyElement(u"rectangle", attributes);
}

void WriteTargetDimensions(IXMLOutStream& xml, PixelSize screen) {
  // Sides of 1536 by 2048 and of 2048 by 1536 both give wide 2048 and narrow 1536. `std::minmax`
  // answers references, which hold because `screen` lives until the function returns.
  const auto [narrow, wide] = std::minmax(screen.width, screen.height);
  const XmlElementScope dimensions(xml, u"targetDimensions");
  xml.WriteEmptyElement(u"targetDimension", {{u"wideDimension", IntegerText(wide)},
                                             {u"narrowDimension", IntegerText(narrow)}});
}

void AddRectAttributes(XMLAttributes& attributes, const WholeRect& rect) {
  attributes.emplace_back(u"x", IntegerText(rect.x));
  attributes.emplace_back(u"y", IntegerText(rect.y));
  attributes.emplace_back(u"width", IntegerText(rect.width));
  attributes.emplace_back(u"height", IntegerText(rect.height));
}

void AddSizeAttributes(XMLAttributes& attributes, PixelSize size) {
  attributes.emplace_back(u"width", IntegerText(size.width));
  attributes.emplace_back(u"height", IntegerText(size.height));
}

void AddOptionalAttribute(XMLAttributes& attributes, WideView name, WideView value) {
  if (!value.empty()) attributes.emplace_back(name, value);
}

void AddLastUpdatedAttribute(XMLAttributes& attributes, LXTime time) {
  std::optional<WideString> text = FormatIsoTime(time);
  // If the current time cannot be formatted either, the text is empty and the attribute is left
  // out.
  if (!text) text = FormatIsoTime(LXTime::CurrentTime());
  AddOptionalAttribute(attributes, u"lastUpdated", text.value_or(u""));
}

}  // namespace brod
