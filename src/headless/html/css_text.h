#pragma once

// Values as CSS writes them. A point of the page is a pixel of the browser.

#include "headless/document/content.h"

namespace headless {

/// Without an exponent, and rounded to what can be seen.
WideString CssNumber(double number);
WideString CssLength(TWReal points);
WideString CssColor(Color color);

/// The linear part of `matrix`.
WideString CssMatrix(const TWMatrix& matrix);

/// Any text, quoted so that it stays within its string.
WideString CssString(WideView text);

/// A reference to the file at a relative path.
WideString CssUrl(WideView path);

}  // namespace headless
