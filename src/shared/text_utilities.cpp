/*
 * Compares, tests and encodes text, and rounds sizes to whole numbers. NaturalCompare calls
 * CompareNext until a piece differs or a text runs out; the helpers shorten the views passed to
 * them, so each call carries on where the last one stopped.
 */
#include "shared/text_utilities.h"

#include <unicode/utf16.h>

#include <algorithm>
#include <cmath>
#include <compare>
#include <limits>

#include "host/geometry.h"
#include "host/uri.h"

namespace brod {
namespace {

bool IsDigit(char16_t unit) { return unit >= u'0' && unit <= u'9'; }

/// Takes a run of digits off `text`, and answers it without its leading zeros.
WideView TakeNumber(WideView& text) {
  WideView digits(text.begin(), std::ranges::find_if_not(text, IsDigit));
  text.remove_prefix(digits.size());
  while (digits.starts_with(u'0')) digits.remove_prefix(1);
  // A run of zeros ends up empty, and so counts as the smallest number.
  return digits;
}

char32_t TakeCodePoint(WideView& text) {
  std::size_t length = 0;
  char32_t codePoint = 0;
  // Joins a surrogate pair into one code point, so both halves leave the text together.
  U16_NEXT(text, length, text.size(), codePoint);
  text.remove_prefix(length);
  return codePoint;
}

/// Compares the next number or character of two texts, and takes it off both.
std::strong_ordering CompareNext(WideView& a, WideView& b) {
  // The operands are swapped because false orders before true: a digit comes before any other
  // character.
  if (IsDigit(a.front()) != IsDigit(b.front())) return IsDigit(b.front()) <=> IsDigit(a.front());
  if (!IsDigit(a.front())) return TakeCodePoint(a) <=> TakeCodePoint(b);
  const WideView first = TakeNumber(a);
  const WideView second = TakeNumber(b);
  // Without leading zeros the longer number is the larger, so nothing is converted and no length
  // can overflow: 10 beats 9 by length, 12 beats 10 by its digits.
  return first.size() == second.size() ? first <=> second : first.size() <=> second.size();
}

}  // namespace

bool EndsWithIgnoringCase(WideView text, WideView suffix) {
  return ToLower(text).ends_with(ToLower(suffix));
}

WideString EncodeUtf8ForUri(WideView text) { return EncodeNonAsciiForURI(text); }

int NaturalCompare(WideView a, WideView b) {
  while (!a.empty() && !b.empty()) {
    if (const auto order = CompareNext(a, b); std::is_neq(order)) return std::is_lt(order) ? -1 : 1;
  }
  // Equal texts end here with both empty and give 1, which keeps NaturalLess false for them, as a
  // sort requires.
  return b.empty() ? 1 : -1;
}

std::int32_t CeilWithTolerance(double value) {
  if (std::isnan(value)) return 0;
  double whole = std::trunc(value);
  if (value - whole > kTolerance) ++whole;
  using Limits = std::numeric_limits<std::int32_t>;
  // Clamping comes before the cast, which is undefined for values out of range; infinities also
  // end at the limits.
  return static_cast<std::int32_t>(std::clamp<double>(whole, Limits::min(), Limits::max()));
}

}  // namespace brod
