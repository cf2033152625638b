/*
 * Turns numbers, colours, matrices, strings and paths into CSS text. Numbers and lengths share one
 * rounding helper and differ only in their decimals, and a path is encoded first and then quoted
 * as any other string. The functions keep no state.
 */
#include "headless/html/css_text.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "host/uri.h"

namespace headless {
namespace {

/// Browsers count no further.
constexpr double kLargestNumber = 1e9;
constexpr int kLengthDecimals = 3;
constexpr int kFactorDecimals = 6;

// The text has a decimal point when its zeros are cut, so 100 goes from "100.000" by "100." to
// "100". A tiny negative number such as -0.0004 leaves "-0" at three decimals, which becomes "0".
// Clamping would let a NaN through, hence the test before it.
WideString Rounded(double number, int decimals) {
  if (std::isnan(number)) return u"0";
  std::string text =
      fmt::format("{:.{}f}", std::clamp(number, -kLargestNumber, kLargestNumber), decimals);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.ends_with('.')) text.pop_back();
  return text == "-0" ? u"0" : FromUtf8(text);
}

bool NeedsEscape(char16_t unit) {
  return unit < u' ' || WideView(u"\"\\<>&{};\x7F").find(unit) != WideView::npos;
}

}  // namespace

WideString CssNumber(double number) { return Rounded(number, kFactorDecimals); }

WideString CssLength(TWReal points) { return Rounded(points, kLengthDecimals) + u"px"; }

WideString CssColor(Color color) {
  if (color.alpha == Color::kOpaque) {
    return FromUtf8(fmt::format("#{:02x}{:02x}{:02x}", color.red, color.green, color.blue));
  }
  return FromUtf8(fmt::format("rgba({}, {}, {}, {:.3f})", color.red, color.green, color.blue,
                              color.alpha / double{Color::kOpaque}));
}

WideString CssMatrix(const TWMatrix& matrix) {
  const std::vector factors = {CssNumber(matrix.a), CssNumber(matrix.b), CssNumber(matrix.c),
                               CssNumber(matrix.d)};
  return u"matrix(" + Join(factors, u", ") + u", 0, 0)";
}

WideString CssString(WideView text) {
  WideString quoted = u"\"";
  for (const char16_t unit : text) {
    if (NeedsEscape(unit)) {
      // The space ends the escape, or a hex digit after it would be read as part of it: a quote
      // before "a" becomes "\22 a".
      quoted += FromUtf8(fmt::format("\\{:x} ", static_cast<unsigned>(unit)));
    } else {
      quoted += unit;
    }
  }
  return quoted + u'"';
}

WideString CssUrl(WideView path) { return u"url(" + CssString(EncodeURIPath(path)) + u")"; }

}  // namespace headless
