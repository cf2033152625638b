#pragma once

#include "headless/graphics/cairo_port.h"
#include "headless/text/shaped_text.h"

namespace headless {

/// Draws `run` of a layout whose text is `text`, in the run's colour, at `scale` from the user's
/// units to the surface's. Colour glyphs are always shown as pictures, for they have no outlines
/// to fill, in the transparency of the run's colour; on a port that asks for it, each stands in a
/// group of its own, drawn by the port where it can. Text keeps its characters where the surface
/// can keep them, cluster by cluster.
void PaintGlyphRun(CairoPort& port, const char* text, const GlyphRun& run, double scale);

}  // namespace headless
