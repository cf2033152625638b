#pragma once

// The axes of a variable font, and where its instances stand on them.

#include <hb.h>

#include <vector>

namespace headless {

/// One axis of a variable face, in the units of its design.
struct FontAxis {
  hb_tag_t tag = 0;
  float min = 0;
  float max = 0;
};

/// Empty for a face that does not vary.
std::vector<FontAxis> AxesOf(hb_face_t* face);

/// Where `font` stands on each of the axes of its face, in their order. Its face's defaults where
/// the font sets no variations of its own.
std::vector<float> CoordinatesOf(hb_font_t* font);

/// Sets `font` at `coordinates`, which are in the order of its face's axes.
void SetCoordinates(hb_font_t* font, const std::vector<float>& coordinates);

inline constexpr hb_tag_t kWeightAxis = HB_TAG('w', 'g', 'h', 't');
/// In degrees counter-clockwise, so that a face that leans to the right has negative values.
inline constexpr hb_tag_t kSlantAxis = HB_TAG('s', 'l', 'n', 't');

}  // namespace headless
