#pragma once

#include <cstdint>

#include "host/wide_string.h"

namespace brod {

bool EndsWithIgnoringCase(WideView text, WideView suffix);

/// The text with its non-ASCII characters percent-encoded as UTF-8.
WideString EncodeUtf8ForUri(WideView text);

/// -1 when `a` comes before `b`, else 1. Runs of digits count as numbers: "page2" before "page10".
int NaturalCompare(WideView a, WideView b);
inline bool NaturalLess(WideView a, WideView b) { return NaturalCompare(a, b) < 0; }

/// Rounds a positive value up unless it is within the tolerance of the whole number below, and
/// truncates a negative one. Saturates; NaN gives 0.
std::int32_t CeilWithTolerance(double value);

}  // namespace brod
