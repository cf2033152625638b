#pragma once

#include "headless/graphics/cairo_port.h"
#include "headless/text/shaped_text.h"

namespace headless {

/// Whether the font draws its glyphs in colours of their own: as pictures, or in coloured layers.
bool HasColorGlyphs(PangoFont* font);

/// Draws `run`, whose font has colour glyphs, one glyph at a time, each in a group of its own. A
/// glyph that the font has a picture of goes to the port, to be drawn at the port's resolution,
/// and its cluster keeps its characters (`text` is the layout's) on glyphs that show nothing.
void ShowColorGlyphsApart(CairoPort& port, const char* text, const GlyphRun& run);

}  // namespace headless
