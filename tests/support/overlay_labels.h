#pragma once

#include <initializer_list>
#include <string>
#include <utility>

namespace test {

/// The "labels" member of an item in a document's text, for these overlay properties.
inline std::string OverlayLabels(
    std::initializer_list<std::pair<std::string, std::string>> properties) {
  std::string members;
  for (const auto& [name, value] : properties) {
    if (!members.empty()) members += ", ";
    members += "\"kOrvexQLMInteractivity_" + name + "\": \"" + value + "\"";
  }
  return "\"labels\": {" + members + "}";
}

inline std::string ScrollableFrameLabels() {
  return OverlayLabels({{"Type", "WebView"}, {"WebViewOverlayContainer", "true"}});
}

}  // namespace test
