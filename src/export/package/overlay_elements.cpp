/*
 * Formats the numbers, colors, rectangles, actions and bindings of overlays as text and small XML
 * elements. An element with children is held open by an XmlElementScope until the function
 * returns, so the children must be written while it lives. The element functions build on the
 * number functions, which fix the text form.
 */
#include "export/package/overlay_elements.h"

#include <fmt/core.h>

#include <cmath>

#include "shared/text_utilities.h"
#include "shared/xml_element_scope.h"

namespace brod {
namespace {

constexpr std::int32_t kRgbMask = 0xFFFFFF;

/// The second rounding only keeps the number in range.
std::int32_t Nearest(double value) { return CeilWithTolerance(std::floor(value + 0.5)); }

// Recurses through nested groups and ends at simple actions; an empty group still gets its
// element.
void WriteAction(IXMLOutStream& xml, const OverlayAction& action) {
  if (const auto* simple = std::get_if<SimpleOverlayAction>(&action)) {
    XMLAttributes attributes{{u"selector", simple->selector}};
    AddOptionalAttribute(attributes, u"target", simple->target);
    // Each parameter becomes an attribute under its own key, so a key must be a valid attribute
    // name other than those above.
    for (const auto& [key, value] : simple->parameters) attributes.emplace_back(key, value);
    xml.WriteEmptyElement(u"action", attributes);
    return;
  }
  const auto& group = std::get<CompoundOverlayAction>(action);
  const bool isSequence = group.groupType == ActionGroupType::kSequence;
  const XmlElementScope element(xml, u"actiongroup",
                                {{u"type", isSequence ? u"sequence" : u"parallel"}});
  for (const OverlayAction& member : group.actions) WriteAction(xml, member);
}

void WriteBinding(IXMLOutStream& xml, const OverlayOnEventBinding& binding) {
  const XmlElementScope element(xml, u"onevent", {{u"name", binding.eventName}});
  // An event without an action still has its "onevent" element, with the name alone.
  if (binding.action) WriteAction(xml, *binding.action);
}

void WriteBinding(IXMLOutStream& xml, const OverlayMatchingBinding& binding) {
  XMLAttributes attributes;
  AddOptionalAttribute(attributes, u"target", binding.target);
  attributes.emplace_back(u"attr", binding.attr);
  attributes.emplace_back(u"value", binding.value);
  attributes.emplace_back(u"set", binding.set);
  attributes.emplace_back(u"to", binding.to);
  AddOptionalAttribute(attributes, u"else", binding.elseValue);
  xml.WriteEmptyElement(u"match", attributes);
}

}  // namespace

WholeRect Rounded(const TWRect& rect) {
  // Halves go up, also below zero: 10.5 becomes 11 and -2.5 becomes -2. Corner and size are
  // rounded apart, so a left of 10.4 with a width of 20 gives 10 and 20.
  return {Nearest(rect.left), Nearest(rect.top), CeilWithTolerance(rect.Width()),
          CeilWithTolerance(rect.Height())};
}

// This format ignores the locale, so the separator is a point everywhere: 12.5 gives "12.5000".
WideString FixedRealText(double number) { return FromUtf8(fmt::format("{:.4f}", number)); }

void WriteIntegerElement(IXMLOutStream& xml, WideView name, std::int32_t number) {
  WriteTextElement(xml, name, IntegerText(number));
}

void WriteRealElement(IXMLOutStream& xml, WideView name, double number) {
  WriteTextElement(xml, name, FixedRealText(number));
}

void WriteColorElement(IXMLOutStream& xml, WideView name, std::int32_t color) {
  // The mask drops the bits above the lowest 24, and a minus sign with them: 255 gives "0x0000ff"
  // and -1 gives "0xffffff".
  WriteTextElement(xml, name, FromUtf8(fmt::format("0x{:06x}", color & kRgbMask)));
}

void WritePointElement(IXMLOutStream& xml, TWPoint point) {
  xml.WriteEmptyElement(u"point", {{u"x", FixedRealText(point.x)}, {u"y", FixedRealText(point.y)}});
}

void WriteRoundedBounds(IXMLOutStream& xml, WideView name, const TWRect& rect) {
  if (!rect.IsEmpty()) WriteBoundsElement(xml, name, Rounded(rect));
}

void WriteAutoStart(IXMLOutStream& xml, bool autoStart, double delay) {
  WriteBooleanElement(xml, u"autoStart", autoStart);
  // The delay is written even when autoStart is false.
  WriteRealElement(xml, u"autoStartDelay", delay);
}

void WriteBindings(IXMLOutStream& xml, const std::vector<OverlayBinding>& bindings) {
  if (bindings.empty()) return;
  const XmlElementScope element(xml, u"bindings");
  for (const OverlayBinding& binding : bindings) {
    // Overload resolution picks the WriteBinding for the type that is held; a new alternative
    // without one does not compile.
    std::visit([&](const auto& concrete) { WriteBinding(xml, concrete); }, binding);
  }
}

}  // namespace brod
