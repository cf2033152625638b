#pragma once

#include <optional>

#include "host/xml.h"

namespace brod {

/// The text of the document that `write` gives to an `IXMLOutStream`; nothing when the host fails.
template <class Write>
std::optional<WideString> WriteXmlText(Write write) {
  MemoryStream stream;
  const auto writer = host::Xml().CreateWriter(stream);
  if (!writer) return std::nullopt;
  write(*writer);
  if (!writer->Close()) return std::nullopt;
  return FromUtf8(stream.Bytes());
}

inline void AddUnlessEmpty(XMLAttributes& attributes, WideView name, WideView value) {
  if (!value.empty()) attributes.emplace_back(name, value);
}

}  // namespace brod
