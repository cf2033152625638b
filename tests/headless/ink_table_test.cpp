// The table that takes a CMYK picture's inks to sRGB, held against Little CMS.

#include "headless/graphics/ink_table.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <algorithm>
#include <random>

#include "headless/workers/work_pool.h"

namespace {

// Both tests skip when this profile cannot be opened.
constexpr const char* kPressProfile = "/usr/share/color/icc/ghostscript/default_cmyk.icc";

// Differences count in steps of an 8-bit channel, from 0 to 255, and the mean is taken over the
// three colours of every pixel.
struct Distance {
  int most = 0;
  double mean = 0;
};

// b must be at least as long as a, and a must not be empty, since the mean is divided by its size.
// One pixel of 0xFF102030 against 0xFF102233 differs by 3, 2 and 0, so most is 3 and mean is 5/3.
Distance Between(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  Distance distance;
  for (std::size_t at = 0; at < a.size(); ++at) {
    // The top byte is left out: Little CMS does not write it in Through, where it stays zero.
    for (const int shift : {0, 8, 16}) {
      const int difference = std::abs(static_cast<int>(a[at] >> shift & 0xFF) -
                                      static_cast<int>(b[at] >> shift & 0xFF));
      distance.most = std::max(distance.most, difference);
      distance.mean += difference;
    }
  }
  distance.mean /= 3.0 * static_cast<double>(a.size());
  return distance;
}

std::vector<std::uint32_t> Through(cmsHPROFILE inks, cmsUInt32Number flags,
                                   const std::vector<std::uint32_t>& pixels) {
  cmsHPROFILE srgb = cmsCreate_sRGBProfile();
  // In the reversed format 255 stands for no ink and 0 for full ink.
  cmsHTRANSFORM transform =
      cmsCreateTransform(inks, TYPE_CMYK_8_REV, srgb, TYPE_BGRA_8, INTENT_PERCEPTUAL, flags);
  std::vector<std::uint32_t> converted(pixels.size());
  cmsDoTransform(transform, pixels.data(), converted.data(),
                 static_cast<cmsUInt32Number>(pixels.size()));
  cmsDeleteTransform(transform);
  cmsCloseProfile(srgb);
  return converted;
}

TEST(InkTable, ComesNoFurtherFromTheProfileThanLittleCmsOwnPrecalculatedTransform) {
  cmsHPROFILE press = cmsOpenProfileFromFile(kPressProfile, "r");
  if (!press) GTEST_SKIP() << "no press profile";
  // Nodes, their neighbours, the ends, and inks at random: each tetrahedron of a cell comes up.
  constexpr int kSamples[] = {0, 1, 15, 16, 17, 64, 127, 128, 200, 239, 240, 254, 255};
  std::vector<std::uint32_t> inks;
  for (const int cyan : kSamples) {
    for (const int magenta : kSamples) {
      for (const int yellow : kSamples) {
        for (const std::uint32_t black : kSamples) {
          // Cyan is the lowest byte and black the highest; black is unsigned because 255 << 24
          // does not fit an int. Inks 1, 16, 128 and 255 give 0xFF801001.
          inks.push_back(cyan | magenta << 8 | yellow << 16 | black << 24);
        }
      }
    }
  }
  std::mt19937 random(7);
  for (int count = 0; count < 100'000; ++count) inks.push_back(random());

  const auto table = headless::InkTable::Build(press);
  ASSERT_TRUE(table);
  std::vector<std::uint32_t> converted = inks;
  // The row is converted in place, so inks keeps the source for the two conversions by Little CMS.
  table->ConvertRow(converted);
  const auto exact = Through(press, cmsFLAGS_NOOPTIMIZE, inks);
  const Distance ours = Between(converted, exact);
  const Distance theirs = Between(Through(press, 0, inks), exact);
  EXPECT_LE(ours.most, theirs.most);
  EXPECT_LE(ours.mean, theirs.mean);
  EXPECT_TRUE(
      std::ranges::all_of(converted, [](std::uint32_t pixel) { return pixel >> 24 == 0xFF; }));
  cmsCloseProfile(press);
}

TEST(InkTable, IsTheSameMadeByManyWorkersAsByOne) {
  cmsHPROFILE press = cmsOpenProfileFromFile(kPressProfile, "r");
  if (!press) GTEST_SKIP() << "no press profile";
  std::mt19937 random(11);
  std::vector<std::uint32_t> alone(50'000);
  std::ranges::generate(alone, random);
  std::vector<std::uint32_t> shared = alone;
  headless::WorkPool pool(4);
  // Both rows start equal, so a difference can only come from how the two tables were built.
  headless::InkTable::Build(press)->ConvertRow(alone);
  headless::InkTable::Build(press, &pool)->ConvertRow(shared);
  EXPECT_EQ(alone, shared);
  cmsCloseProfile(press);
}

}  // namespace
