/*
 * Tells whether two faces set the same texts alike. Shape runs HarfBuzz on one text and keeps what
 * can be compared of each glyph; ShapesAlike does so with both faces, once as they are or once for
 * each instance, and stops at the first difference.
 */
#include "headless/html/shaping_check.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "headless/html/font_variations.h"

namespace headless {
namespace {

using FontPtr = std::unique_ptr<hb_font_t, decltype(&hb_font_destroy)>;

/// What tells one shaped glyph from another, with the glyph's number left out, which a subset
/// changes.
struct ShapedGlyph {
  bool known = false;
  unsigned cluster = 0;
  hb_glyph_position_t place{};
  hb_glyph_extents_t ink{};

  // Compared field by field, because HarfBuzz's position structure also has a private member that
  // says nothing about the result.
  bool operator==(const ShapedGlyph& other) const {
    return known == other.known && cluster == other.cluster &&
           place.x_advance == other.place.x_advance && place.y_advance == other.place.y_advance &&
           place.x_offset == other.place.x_offset && place.y_offset == other.place.y_offset &&
           ink.x_bearing == other.ink.x_bearing && ink.y_bearing == other.ink.y_bearing &&
           ink.width == other.ink.width && ink.height == other.ink.height;
  }
};

std::vector<ShapedGlyph> Shape(hb_font_t* font, const std::string& text) {
  const std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)> buffer(hb_buffer_create(),
                                                                          hb_buffer_destroy);
  hb_buffer_add_utf8(buffer.get(), text.data(), static_cast<int>(text.size()), 0, -1);
  // Direction and script are guessed from the text alone, so both fonts are shaped under the same
  // conditions.
  hb_buffer_guess_segment_properties(buffer.get());
  hb_shape(font, buffer.get(), nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer.get(), &count);
  const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer.get(), &count);
  std::vector<ShapedGlyph> shaped(count);
  for (unsigned index = 0; index < count; ++index) {
    ShapedGlyph& glyph = shaped[index];
    // Glyph 0 stands for a missing character. Noting this catches a glyph that the subset has lost
    // even if its replacement has the same size.
    glyph.known = glyphs[index].codepoint != 0;
    glyph.cluster = glyphs[index].cluster;
    glyph.place = places[index];
    hb_font_get_glyph_extents(font, glyphs[index].codepoint, &glyph.ink);
  }
  return shaped;
}

}  // namespace

bool ShapesAlike(hb_face_t* whole, hb_face_t* subset, const std::set<std::string>& texts,
                 const std::set<std::vector<float>>& instances) {
  // New HarfBuzz fonts are scaled to their face's units per em, so the numbers compared are font
  // units.
  const FontPtr wholeFont(hb_font_create(whole), hb_font_destroy);
  const FontPtr subsetFont(hb_font_create(subset), hb_font_destroy);
  const auto alike = [&] {
    return std::ranges::all_of(texts, [&](const std::string& text) {
      return Shape(wholeFont.get(), text) == Shape(subsetFont.get(), text);
    });
  };
  // Needed apart from the loop below, which would answer true for no instances without having
  // compared anything.
  if (instances.empty()) return alike();
  return std::ranges::all_of(instances, [&](const std::vector<float>& instance) {
    // Both fonts are used again for the next instance, so each must get its coordinates before the
    // texts are shaped.
    SetCoordinates(wholeFont.get(), instance);
    SetCoordinates(subsetFont.get(), instance);
    return alike();
  });
}

}  // namespace headless
