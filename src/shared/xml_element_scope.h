#pragma once

#include "host/xml.h"

namespace brod {

/// Keeps an element open for as long as it lives.
class [[nodiscard]] XmlElementScope : Pinned {
 public:
  XmlElementScope(IXMLOutStream& writer, WideView name, const XMLAttributes& attributes = {})
      : writer_(writer) {
    writer_.StartElement(name, attributes);
  }
  ~XmlElementScope() { writer_.EndElement(); }

 private:
  IXMLOutStream& writer_;
};

}  // namespace brod
