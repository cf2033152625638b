#pragma once

#include <cairo.h>

#include <string_view>
#include <vector>

#include "headless/drawing/glyph_text.h"
#include "headless/text/shaped_text.h"
#include "host/geometry.h"

namespace headless {

/// Shows `characters` on glyphs that leave no trace, so that a reader of the PDF finds them along
/// the baseline at `baseline`, read from `from` to `to` (from right to left where `to` is the
/// smaller), as type of `size`. A reader that knows glyphs only by the fonts' character maps finds
/// U+FFFD there.
void ShowHiddenText(cairo_t* cairo, std::string_view characters, TWReal from, TWReal to,
                    TWReal baseline, TWReal size);
/// `ShowHiddenText` for the characters of `cluster`, across it in the direction of its `run`,
/// whose glyphs start at `starts`.
void ShowHiddenCluster(cairo_t* cairo, const GlyphCluster& cluster, const GlyphRun& run,
                       const std::vector<TWReal>& starts);

}  // namespace headless
