#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "headless/drawing/glyph_text.h"
#include "headless/text/shaped_text.h"

namespace headless {

/// The glyphs of a run as Cairo is to show them, with the characters that they stand for.
///
/// Where each glyph of a cluster can carry characters of its own it does, so that a PDF maps
/// every glyph to text of its own: Pango hands Cairo its clusters whole, and Cairo gives the
/// glyphs of a cluster of several no text but what the font's character map says, which is none
/// for a ligature or a shaped form. A cluster whose glyphs are reordered, stacked or without
/// characters keeps them as a whole, in the order in which they are read, and a reader puts them
/// along the stretch from its first glyph's origin to its last one's advance. Where no order of
/// its glyphs makes that stretch the cluster's, or the run goes from right to left (a reader puts
/// the characters of one stretch from left to right unless all are of a script written from right
/// to left, and marks are not), they go on hidden glyphs instead, and the cluster's own glyphs
/// have none.
struct ShownText {
  std::string characters;
  std::vector<cairo_glyph_t> glyphs;
  std::vector<cairo_text_cluster_t> clusters;
  /// Those whose characters go on hidden glyphs, and a run's own that show nothing, across none of
  /// its glyphs, where it has no others.
  std::vector<GlyphCluster> hidden;
};

/// A cluster that has glyphs to show, with the characters of its neighbours that show nothing
/// where they stand, as joiners, marks of direction and variation selectors do, so that a reader
/// still finds them: they join the cluster before them in the text, or else the one after.
struct ShownCluster : GlyphCluster {
  /// Whether it has such characters.
  bool joined = false;
};

/// The clusters of `run` that have glyphs to show, in the order of the glyphs, for the layout's
/// `text`.
std::vector<ShownCluster> ShownClusters(const char* text, const GlyphRun& run);

/// Where each glyph of `run` starts on the baseline, and then where the last ends.
std::vector<TWReal> GlyphStarts(const GlyphRun& run);

/// For `run` of a layout whose text is `text`, when its glyphs start at `starts` and the last ends
/// at the last of them.
ShownText ShowText(const char* text, const GlyphRun& run, const std::vector<TWReal>& starts);

}  // namespace headless
