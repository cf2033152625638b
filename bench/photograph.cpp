#include "bench/photograph.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

// This header needs <cstdio> before it.
#include <jpeglib.h>

namespace bench {
namespace {

constexpr int kQuality = 90;
constexpr int kComponents = 3;
constexpr int kMiddleGray = 128;

/// How far one scale's detail takes a pixel from its surroundings, either way.
struct Detail {
  int brightness;
  int color;
};

/// From the coarsest scale to single pixels; each has twice the resolution of the one before.
constexpr Detail kDetails[] = {{60, 40}, {45, 25}, {35, 15}, {28, 9}, {22, 6},
                               {17, 4},  {13, 3},  {10, 2},  {8, 0},  {5, 0}};

struct Picture {
  int width;
  int height;
  std::vector<JSAMPLE> samples = std::vector<JSAMPLE>(width * height * kComponents, kMiddleGray);

  JSAMPLE* At(int x, int y) { return &samples[(y * width + x) * kComponents]; }
};

/// Doubles the resolution smoothly, and adds detail at the new scale.
Picture Refine(Picture coarse, Detail detail, std::minstd_rand& random) {
  const auto noise = [&](int reach) {
    return reach == 0 ? 0 : std::uniform_int_distribution(-reach, reach)(random);
  };
  Picture fine{2 * coarse.width - 1, 2 * coarse.height - 1};
  for (int y = 0; y < fine.height; ++y) {
    for (int x = 0; x < fine.width; ++x) {
      const std::array around = {coarse.At(x / 2, y / 2), coarse.At((x + 1) / 2, y / 2),
                                 coarse.At(x / 2, (y + 1) / 2),
                                 coarse.At((x + 1) / 2, (y + 1) / 2)};
      const int brightness = noise(detail.brightness);
      for (int c = 0; c < kComponents; ++c) {
        const int mean = (around[0][c] + around[1][c] + around[2][c] + around[3][c] + 2) / 4;
        fine.At(x, y)[c] = std::clamp(mean + brightness + noise(detail.color), 0, MAXJSAMPLE);
      }
    }
  }
  return fine;
}

/// Encodes the picture's top left. The library ends the program when it fails.
std::string Encode(Picture picture) {
  jpeg_error_mgr errors;
  jpeg_compress_struct jpeg{.err = jpeg_std_error(&errors)};
  jpeg_create_compress(&jpeg);
  unsigned char* bytes = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&jpeg, &bytes, &size);
  jpeg.image_width = kPhotographWidth;
  jpeg.image_height = kPhotographHeight;
  jpeg.input_components = kComponents;
  jpeg.in_color_space = JCS_RGB;
  jpeg_set_defaults(&jpeg);
  jpeg_set_quality(&jpeg, kQuality, TRUE);

  jpeg_start_compress(&jpeg, TRUE);
  for (int y = 0; y < kPhotographHeight; ++y) {
    JSAMPROW row = picture.At(0, y);
    jpeg_write_scanlines(&jpeg, &row, 1);
  }
  jpeg_finish_compress(&jpeg);
  jpeg_destroy_compress(&jpeg);

  std::string file(bytes, bytes + size);
  std::free(bytes);
  return file;
}

/// The side that grows to at least `side` when every scale has been added.
constexpr int CoarsestSide(int side) { return (side >> std::size(kDetails)) + 2; }

}  // namespace

std::string MakePhotograph(unsigned seed) {
  std::seed_seq scrambled{seed};
  std::minstd_rand random(scrambled);
  Picture picture{CoarsestSide(kPhotographWidth), CoarsestSide(kPhotographHeight)};
  for (const Detail detail : kDetails) picture = Refine(std::move(picture), detail, random);
  return Encode(std::move(picture));
}

}  // namespace bench
