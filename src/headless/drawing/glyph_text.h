#pragma once

#include <pango/pango.h>

#include <string>
#include <string_view>
#include <vector>

namespace headless {

/// Glyphs of a run that stand together for characters that a cursor cannot stand between.
struct GlyphCluster {
  /// The first of them in the run's glyph string, in the order in which they are shown.
  int firstGlyph = 0;
  int glyphCount = 0;
  /// Their characters, in the order in which they are read; part of the layout's text.
  std::string_view text;
};

/// The clusters of `glyphs`, in the order of the glyphs, for the layout's `text` (UTF-8).
std::vector<GlyphCluster> ClustersOfGlyphs(const char* text, PangoGlyphItem& glyphs);

/// For each glyph of `glyphs`, in their order, the characters of `text` (the layout's, in UTF-8)
/// that it stands for. The glyphs of a cluster that is not cut through a grapheme share its
/// characters: each goes to the glyph that the font gives it where shaping has kept that glyph, or
/// its parts to theirs where shaping has taken it apart (Thai sara am, Bengali o); the rest go in
/// order to the glyphs that have none, and the last of them takes what remains. A glyph is left
/// with none only where a cluster has more glyphs than characters.
std::vector<std::string> TextOfGlyphs(const char* text, PangoGlyphItem& glyphs);

}  // namespace headless
