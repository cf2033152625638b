#include "headless/drawing/hidden_text.h"

#include <unicode/utf8.h>

#include <memory>
#include <vector>

#include "headless/graphics/cairo_support.h"

namespace headless {
namespace {

/// The glyphs that carry the characters are this family's; the host always has it.
constexpr char kCarrierFamily[] = "Liberation Sans";
/// The glyph that every font has and that no character maps to, so that a reader who knows
/// glyphs only by the font's character map finds no other character in place of these.
constexpr unsigned long kMissingGlyph = 0;
constexpr char kClearPixelName[] = "clear pixel";

using PatternPtr = std::unique_ptr<cairo_pattern_t, decltype(&cairo_pattern_destroy)>;

/// Cairo leaves out text in a clear colour, but not text filled with a picture of nothing.
PatternPtr NewClearPattern() {
  PatternPtr pattern(nullptr, cairo_pattern_destroy);
  const SurfacePtr pixel = NewImageSurface(CAIRO_FORMAT_ARGB32, 1, 1);
  if (!pixel) return pattern;
  cairo_surface_mark_dirty(pixel.get());
  // Stored once in a PDF.
  cairo_surface_set_mime_data(pixel.get(), CAIRO_MIME_TYPE_UNIQUE_ID,
                              reinterpret_cast<const unsigned char*>(kClearPixelName),
                              sizeof kClearPixelName - 1, nullptr, nullptr);
  pattern.reset(cairo_pattern_create_for_surface(pixel.get()));
  // Else Cairo would find that it covers nothing that the glyphs cover.
  cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_REPEAT);
  return pattern;
}

}  // namespace

void ShowHiddenText(cairo_t* cairo, std::string_view characters, TWReal from, TWReal to,
                    TWReal baseline, TWReal size) {
  const PatternPtr clear = NewClearPattern();
  if (!clear || characters.empty()) return;
  const CairoStateScope state(cairo);
  cairo_select_font_face(cairo, kCarrierFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cairo, size);
  cairo_glyph_t missing{kMissingGlyph, 0, 0};
  cairo_text_extents_t extents;
  cairo_glyph_extents(cairo, &missing, 1, &extents);

  // A reader puts the characters of one stretch in a row from left to right, unless all belong
  // to a script that is written from right to left: from right to left, each has its own.
  std::vector<std::size_t> ends;
  for (std::size_t at = 0; at < characters.size();) {
    UChar32 character = 0;
    U8_NEXT(characters.data(), at, characters.size(), character);
    if (from > to || at == characters.size()) ends.push_back(at);
  }
  std::vector<cairo_glyph_t> carriers;
  std::vector<cairo_text_cluster_t> clusters;
  const TWReal step = (to - from) / static_cast<TWReal>(ends.size());
  std::size_t start = 0;
  for (std::size_t index = 0; index < ends.size(); ++index) {
    // A reader takes the stretch from the first glyph's origin to the last one's advance.
    const TWReal first = from + step * static_cast<TWReal>(index);
    carriers.push_back({kMissingGlyph, first, baseline});
    carriers.push_back({kMissingGlyph, first + step - extents.x_advance, baseline});
    // Of two glyphs, so that Cairo gives them the text as a whole and leaves the font's map alone.
    clusters.push_back({static_cast<int>(ends[index] - start), 2});
    start = ends[index];
  }
  cairo_set_source(cairo, clear.get());
  cairo_show_text_glyphs(cairo, characters.data(), static_cast<int>(characters.size()),
                         carriers.data(), static_cast<int>(carriers.size()), clusters.data(),
                         static_cast<int>(clusters.size()), cairo_text_cluster_flags_t{});
}

void ShowHiddenCluster(cairo_t* cairo, const GlyphCluster& cluster, const GlyphRun& run,
                       const std::vector<TWReal>& starts) {
  const TWReal left = starts[cluster.firstGlyph];
  const TWReal right = starts[cluster.firstGlyph + cluster.glyphCount];
  const bool backward = run.glyphs->item->analysis.level % 2 != 0;
  ShowHiddenText(cairo, cluster.text, backward ? right : left, backward ? left : right,
                 run.origin.y, run.size);
}

}  // namespace headless
