#pragma once

// The values and small elements of overlay descriptors that are the same in every format.

#include "export/package/xml_helpers.h"
#include "host/geometry.h"
#include "overlays/overlay_bindings.h"

namespace brod {

/// The corner goes to the nearest whole point, and the size up to the next.
WholeRect Rounded(const TWRect& rect);
/// With four decimals.
WideString FixedRealText(double number);

void WriteIntegerElement(IXMLOutStream& xml, WideView name, std::int32_t number);
void WriteRealElement(IXMLOutStream& xml, WideView name, double number);
/// "0xrrggbb".
void WriteColorElement(IXMLOutStream& xml, WideView name, std::int32_t color);
void WritePointElement(IXMLOutStream& xml, TWPoint point);
/// An element `name` with the rounded rectangle; nothing when that is empty.
void WriteRoundedBounds(IXMLOutStream& xml, WideView name, const TWRect& rect);
void WriteAutoStart(IXMLOutStream& xml, bool autoStart, double delay);

/// Nothing for an empty list.
void WriteBindings(IXMLOutStream& xml, const std::vector<OverlayBinding>& bindings);

}  // namespace brod
