/*
 * Uses HarfBuzz to read the axes of a variable face, and to read or set where a font stands on
 * them. Positions are plain vectors in the order of the face's axes, so what CoordinatesOf answers
 * can go back through SetCoordinates unchanged.
 */
#include "headless/html/font_variations.h"

#include <hb-ot.h>

#include <algorithm>

namespace headless {
namespace {

std::vector<hb_ot_var_axis_info_t> AxisInfos(hb_face_t* face) {
  std::vector<hb_ot_var_axis_info_t> infos(hb_ot_var_get_axis_count(face));
  auto given = static_cast<unsigned>(infos.size());
  hb_ot_var_get_axis_infos(face, 0, &given, infos.data());
  infos.resize(given);
  return infos;
}

}  // namespace

std::vector<FontAxis> AxesOf(hb_face_t* face) {
  std::vector<FontAxis> axes;
  for (const hb_ot_var_axis_info_t& info : AxisInfos(face)) {
    axes.push_back({info.tag, info.min_value, info.max_value});
  }
  return axes;
}

std::vector<float> CoordinatesOf(hb_font_t* font) {
  std::vector<float> coordinates;
  for (const hb_ot_var_axis_info_t& info : AxisInfos(hb_font_get_face(font))) {
    coordinates.push_back(info.default_value);
  }
  // Starts from the defaults and overwrites them. A null pointer copies nothing, and a list
  // shorter than the axes replaces just the first ones.
  unsigned set = 0;
  const float* design = hb_font_get_var_coords_design(font, &set);
  std::copy_n(design, std::min<std::size_t>(design ? set : 0, coordinates.size()),
              coordinates.begin());
  return coordinates;
}

void SetCoordinates(hb_font_t* font, const std::vector<float>& coordinates) {
  hb_font_set_var_coords_design(font, coordinates.data(),
                                static_cast<unsigned>(coordinates.size()));
}

}  // namespace headless
