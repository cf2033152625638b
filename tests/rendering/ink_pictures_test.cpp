// CMYK photographs, which are decoded at the size that they are drawn at and converted on workers.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

// This header needs <cstdio> before it.
#include <jpeglib.h>

#include "headless/graphics/cairo_support.h"
#include "headless/graphics/image_decoders.h"
#include "headless/workers/work_pool.h"
#include "support/host_test.h"
#include "support/images.h"
#include "support/picture_markers.h"

namespace test {
namespace {

constexpr const char* kPressProfile = "/usr/share/color/icc/ghostscript/default_cmyk.icc";

/// Four inks a pixel, `inks(x, y)` as the file stores them, coded with every sample kept.
template <class Inks>
std::string CmykJpeg(int width, int height, Inks inks) {
  std::vector<std::vector<JSAMPLE>> rows(height, std::vector<JSAMPLE>(4 * width));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::array<int, 4> pixel = inks(x, y);
      std::copy(pixel.begin(), pixel.end(), rows[y].begin() + 4 * x);
    }
  }
  return CodedJpeg(width, height, 4, {.given = JCS_CMYK, .quality = 100},
                   [&](int y) { return rows[y].data(); });
}

/// How far the colour samples of one are from the other's: the most, and on average.
struct Distance {
  int most = 0;
  double mean = 0;
};

Distance Between(cairo_surface_t* one, cairo_surface_t* other) {
  Distance distance;
  int count = 0;
  for (int y = 0; y < cairo_image_surface_get_height(one); ++y) {
    const auto a = headless::SurfaceRow(one, y);
    const auto b = headless::SurfaceRow(other, y);
    for (std::size_t x = 0; x < a.size(); ++x) {
      for (const int shift : {0, 8, 16}) {
        const int difference = std::abs(static_cast<int>(a[x] >> shift & 0xFF) -
                                        static_cast<int>(b[x] >> shift & 0xFF));
        distance.most = std::max(distance.most, difference);
        distance.mean += difference;
        ++count;
      }
    }
  }
  distance.mean /= count;
  return distance;
}

bool SamePixels(cairo_surface_t* one, cairo_surface_t* other) {
  for (int y = 0; y < cairo_image_surface_get_height(one); ++y) {
    if (!std::ranges::equal(headless::SurfaceRow(one, y), headless::SurfaceRow(other, y))) {
      return false;
    }
  }
  return true;
}

headless::ImageSize SizeOf(const headless::ImageReading& reading) {
  return reading.image ? reading.image->Size() : headless::ImageSize{};
}

using InkPictures = HostTest;

TEST_F(InkPictures, DecodedSmallerShowTheColoursOfTheWholePictureScaled) {
  // Inks that change slowly, as they do over most of a photograph. Where they are dark, a level of
  // ink takes more than a level of light, and scaled inks may show that.
  const LXFile file =
      Write(u"smooth.jpg", CmykJpeg(200, 120, [](int x, int y) {
              return std::array{60 + x / 2, 250 - 2 * y, 150 + (x + y) / 8, 200 + y / 4};
            }));
  const headless::ImageReading whole = headless::DecodeImageFile(file, {200, 120});
  ASSERT_EQ(SizeOf(whole), (headless::ImageSize{200, 120}));
  // The fewest eighths of it that still cover what is drawn, and not the half that is too small or
  // the whole that is too large.
  const std::pair<headless::ImageSize, headless::ImageSize> cases[] = {
      {{120, 70}, {125, 75}},
      {{30, 10}, {50, 30}},
      {{1, 1}, {25, 15}},
  };
  for (const auto& [needed, decoded] : cases) {
    SCOPED_TRACE(testing::Message() << needed.width << " x " << needed.height);
    const headless::ImageReading reading = headless::DecodeImageFile(file, needed);
    ASSERT_EQ(SizeOf(reading), decoded);
    EXPECT_EQ(reading.image->fullSize, (headless::ImageSize{200, 120}));
    const headless::SurfacePtr scaled = headless::ScaleSurface(
        whole.image->surface.get(), decoded.width, decoded.height, CAIRO_FILTER_BILINEAR);
    const Distance distance = Between(reading.image->surface.get(), scaled.get());
    // Scaled as libjpeg decodes it, each ink is rounded on its own, which may take a colour two
    // levels away here and there; a row or a band out of place takes it further.
    EXPECT_LE(distance.most, 2);
    EXPECT_LT(distance.mean, 1);
  }
}

TEST_F(InkPictures, ComeOutOfManyWorkersAsOutOfOne) {
  std::ifstream in(kPressProfile, std::ios::binary);
  if (!in) GTEST_SKIP() << "no press profile";
  std::stringstream profile;
  profile << in.rdbuf();
  // Inks at random, so that any row that went wrong shows, over more rows than one band holds.
  std::mt19937 random(3);
  const auto noise = [&](int, int) {
    return std::array{int(random() % 256), int(random() % 256), int(random() % 256),
                      int(random() % 256)};
  };
  const std::string inks = CmykJpeg(90, 203, noise);
  const std::pair<const char16_t*, std::string> cases[] = {
      {u"press.jpg", inks},
      // Its own profile, whose table the workers help to make.
      {u"own profile.jpg", WithMarkers(inks, IccMarkers(profile.str(), 3))},
  };
  headless::WorkPool pool(4);
  for (const auto& [name, bytes] : cases) {
    const LXFile file = Write(name, bytes);
    const headless::ImageReading many = headless::DecodeImageFile(file, {60, 150}, &pool);
    const headless::ImageReading one = headless::DecodeImageFile(file, {60, 150});
    ASSERT_EQ(SizeOf(many), (headless::ImageSize{68, 153})) << many.problem;
    ASSERT_EQ(SizeOf(one), SizeOf(many));
    EXPECT_TRUE(SamePixels(many.image->surface.get(), one.image->surface.get()));
  }
}

}  // namespace
}  // namespace test
