#pragma once

#include <pango/pango.h>

#include <string>
#include <vector>

namespace headless {

/// For each glyph of `glyphs`, in their order, the characters of `text` (the layout's, in UTF-8)
/// that it stands for. The glyphs of a cluster that is not cut through a grapheme share its
/// characters: each goes to the glyph that the font gives it where shaping has kept that glyph, or
/// its parts to theirs where shaping has taken it apart (Thai sara am, Bengali o); the rest go in
/// order to the glyphs that have none, and the last of them takes what remains. A glyph is left
/// with none only where a cluster has more glyphs than characters.
std::vector<std::string> TextOfGlyphs(const char* text, PangoGlyphItem& glyphs);

}  // namespace headless
