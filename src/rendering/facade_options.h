#pragma once

// What the options of both rendering facades have in common.

#include <cstdint>
#include <optional>

#include "shared/export_options.h"

namespace brod {

/// In pixels per inch.
constexpr bool IsValidImageResolution(std::int32_t resolution) {
  constexpr std::int32_t kLowest = 18;
  constexpr std::int32_t kHighest = 600;
  return resolution >= kLowest && resolution <= kHighest;
}

/// High when the options have none. Nothing for an unknown word.
inline std::optional<JpegQuality> ReadJpegQualityOption(const ObjectPtr& options) {
  const std::optional<WideString> word = GetDictString(options, u"JPEGQuality");
  return word ? ParseJpegQualityWord(*word) : JpegQuality::kHigh;
}

}  // namespace brod
