#pragma once

// What all documents of a package write in the same way.

#include <cstdint>

#include "host/xml.h"
#include "shared/image_files.h"

namespace brod {

constexpr WideView BooleanText(bool flag) { return flag ? u"true" : u"false"; }

/// Writes nothing for an empty text.
void WriteTextElement(IXMLOutStream& xml, WideView name, WideView text);
void WriteBooleanElement(IXMLOutStream& xml, WideView name, bool flag);

/// A rectangle as the documents give it.
struct WholeRect {
  std::int64_t x = 0;
  std::int64_t y = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;

  static WholeRect AtOrigin(PixelSize size) { return {0, 0, size.width, size.height}; }
};

/// An element `name` that holds one "rectangle".
void WriteBoundsElement(IXMLOutStream& xml, WideView name, const WholeRect& rect);

/// A "targetDimensions" element that holds one screen size, whose sides may come in either order.
void WriteTargetDimensions(IXMLOutStream& xml, PixelSize screen);

void AddRectAttributes(XMLAttributes& attributes, const WholeRect& rect);
void AddSizeAttributes(XMLAttributes& attributes, PixelSize size);
/// Adds nothing for an empty value.
void AddOptionalAttribute(XMLAttributes& attributes, WideView name, WideView value);
/// The current time stands in for one that is not valid.
void AddLastUpdatedAttribute(XMLAttributes& attributes, LXTime time);

}  // namespace brod
