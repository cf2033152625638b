#pragma once

#include "headless/document/lecd/json_value.h"
#include "headless/document/model.h"

// The parts of a document that hold no items.

namespace headless {

/// Three and a half kilometres. Nothing real is larger, and products of such numbers stay finite.
inline constexpr double kLongestLength = 1e7;
inline constexpr NumberRange kLengths{0, kLongestLength};
inline constexpr NumberRange kIndexes{0, 1e9};

TWRect ReadBounds(const JsonValue& value);
TWMatrix ReadTransform(const JsonValue& value);
LabelMap ReadLabels(const JsonValue& value);
Hyperlink ReadHyperlink(const JsonValue& value);
DocumentInfo ReadInfo(const JsonValue& value);
std::vector<DocumentLayer> ReadLayers(const std::vector<JsonValue>& values);

// These take their own keys from an object that has others too.

Frame TakeFrame(JsonObject& item);
Media TakeMedia(JsonObject& item);
Html TakeHtml(JsonObject& item);
/// Without its runs.
Text TakeTextFormat(JsonObject& item);
TextStyle TakeTextStyle(JsonObject& owner, TextStyle defaults);

}  // namespace headless
