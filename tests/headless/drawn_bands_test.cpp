// A page recorded with real drawing, played back a band at a time, against the same recording
// played back whole.

#include <gtest/gtest.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-font.h>

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

#include "headless/drawing/glyph_painting.h"
#include "headless/graphics/cairo_port.h"
#include "headless/graphics/raster_image.h"
#include "headless/workers/raster_port.h"
#include "support/host_test.h"
#include "support/images.h"

namespace {

using DrawnBandsTest = test::HostTest;

constexpr std::uint32_t kWidth = 1200;
/// Taller than a page whose photographic patches would take most of its rows, so that it is
/// played back in bands.
constexpr std::uint32_t kTallHeight = 2600;

/// Lines of type, and of colour glyphs, drawn as the host draws them, at sizes that are drawn as
/// glyph images and as outlines, at positions that fall between pixels, some of them turned.
void DrawType(headless::CairoPort& port, std::uint32_t height) {
  static constexpr char kText[] =
      "Broad bands of type, 0123456789 (fig. 7) \u00e9t\u00e9 \U0001F600 \U0001F334.";
  cairo_t* cairo = port.Context();
  const headless::GObjectPtr<PangoLayout> layout(pango_cairo_create_layout(cairo), g_object_unref);
  pango_layout_set_text(layout.get(), kText, -1);
  const double sizes[] = {6.3, 9.7, 13.1, 24.9, 41.3};
  int line = 0;
  for (double top = 3.37; top < height - 60; top += 23.71, ++line) {
    const double size = sizes[line % std::size(sizes)];
    PangoFontDescription* font = pango_font_description_from_string("Liberation Serif");
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), font);
    pango_font_description_free(font);
    const headless::CairoStateScope state(cairo);
    cairo_translate(cairo, 11.29 + line % 7 * 0.37, top);
    if (line % 9 == 4) cairo_rotate(cairo, 0.05);
    PangoLayoutIter* runs = pango_layout_get_iter(layout.get());
    do {
      PangoGlyphItem* run = pango_layout_iter_get_run_readonly(runs);
      if (!run) continue;
      PangoRectangle extents;
      pango_layout_iter_get_run_extents(runs, nullptr, &extents);
      const TWPoint origin{pango_units_to_double(extents.x),
                           pango_units_to_double(pango_layout_iter_get_baseline(runs))};
      headless::PaintGlyphRun(port, kText, {run, origin, {}, size}, 1);
    } while (pango_layout_iter_next_run(runs));
    pango_layout_iter_free(runs);
  }
}

/// How a page's photographs are drawn: each way samples them on its own terms.
enum class Placing { kEnlarged, kReduced, kTurned };

/// A page of photographs, placed as `placing` says, under type, recorded as the host records its
/// pages.
std::shared_ptr<headless::RasterImage> RecordedPage(const LXFile& photo, std::uint32_t height,
                                                    Placing placing) {
  const auto port = headless::NewRasterPort(kWidth, height, false);
  auto& cairo = dynamic_cast<headless::CairoPort&>(*port);
  port->EnableOptions(kSmoothImagesOption | kAntialiasTextOption);
  if (placing == Placing::kEnlarged) {
    EXPECT_TRUE(cairo.DrawImage(photo, {31.3, 17.7, 1013.9, 1207.1}));
    EXPECT_TRUE(cairo.DrawImage(photo, {101.6, height * 0.6, 1077.2, height * 0.6 + 761.3}));
  } else if (placing == Placing::kReduced) {
    EXPECT_TRUE(cairo.DrawImage(photo, {31.3, 17.7, 203.9, 207.1}));
    EXPECT_TRUE(cairo.DrawImage(photo, {101.6, height * 0.6, 277.2, height * 0.6 + 201.3}));
  } else {
    const double angle = 0.3;
    port->Concat({std::cos(angle), std::sin(angle), -std::sin(angle), std::cos(angle), 700.4,
                  height * 0.55});
    EXPECT_TRUE(cairo.DrawImage(photo, {0, 0, 420.5, 530.25}));
  }
  cairo_identity_matrix(cairo.Context());
  cairo_set_source_rgb(cairo.Context(), 0.1, 0.1, 0.3);
  DrawType(cairo, height);
  const ImagePtr image = port->GetImage();
  return std::dynamic_pointer_cast<headless::RasterImage>(
      std::const_pointer_cast<PlexoImage>(image));
}

/// How far the bands of a page are from its rows, which are made from the whole drawing.
struct Difference {
  std::uint64_t samples = 0;
  int most = 0;
};

/// The page's drawn rows, one after another, read from the top down or from the bottom up. Empty
/// when a band cannot be made.
std::vector<std::uint32_t> DrawnPixels(const headless::RasterImage& page, bool upwards = false) {
  std::vector<std::uint32_t> pixels(std::size_t{page.Width()} * page.Height());
  for (std::uint32_t at = 0; at < page.Height(); ++at) {
    const std::uint32_t y = upwards ? page.Height() - 1 - at : at;
    const headless::DrawnBands::Band band = page.DrawnRows(y);
    if (!band.pixels) return {};
    std::ranges::copy(headless::SurfaceRow(band.pixels.get(), static_cast<int>(y - band.top)),
                      pixels.begin() + std::ptrdiff_t{y} * page.Width());
  }
  return pixels;
}

Difference BandsFromWhole(const headless::RasterImage& page) {
  const std::vector<std::uint32_t> banded = DrawnPixels(page);
  if (banded.empty())
    return {.samples = std::uint64_t{page.Width()} * page.Height() * 3, .most = 255};
  Difference difference;
  for (std::uint32_t y = 0; y < page.Height(); ++y) {
    const auto whole = page.Row(y);
    for (std::uint32_t x = 0; x < page.Width(); ++x) {
      const std::uint32_t pixel = banded[std::size_t{y} * page.Width() + x];
      for (std::uint32_t channel = 0; channel < 3; ++channel) {
        const int drawn = int(pixel >> (16 - 8 * channel) & 0xff);
        const int apart = std::abs(drawn - int(whole[x * 3 + channel]));
        difference.samples += apart != 0;
        difference.most = std::max(difference.most, apart);
      }
    }
  }
  return difference;
}

TEST_F(DrawnBandsTest, BandsOfARecordedPageAreThePageAsPlayedWhole) {
  // Type, and photographs that are only enlarged, sample the same in a band as on the whole page.
  // One reduced or turned is sampled through a transform that Cairo corrects at the middle of what
  // it draws, and a band cuts that: a sample in a hundred thousand may be a level apart.
  constexpr std::uint64_t kSamplesPerApart = 100000;
  const LXFile photo = Write(u"photo.jpg", test::JpegBytes(test::Photograph(300, 360, 5)));
  for (const std::uint32_t height : {kTallHeight, 900U}) {
    for (const Placing placing : {Placing::kEnlarged, Placing::kReduced, Placing::kTurned}) {
      SCOPED_TRACE(testing::Message() << "height " << height << ", placing " << int(placing));
      const auto page = RecordedPage(photo, height, placing);
      ASSERT_TRUE(page);
      const Difference difference = BandsFromWhole(*page);
      if (placing == Placing::kEnlarged || height < kTallHeight) {
        EXPECT_EQ(difference.samples, 0U) << "most " << difference.most;
      } else {
        EXPECT_LE(difference.most, 1);
        EXPECT_LE(difference.samples * kSamplesPerApart, std::uint64_t{kWidth} * height * 3);
      }
      EXPECT_FALSE(page->Failed());
    }
  }
}

TEST_F(DrawnBandsTest, ReadersOnSeveralThreadsAtOnceGetTheSamePixels) {
  const LXFile photo = Write(u"photo.jpg", test::JpegBytes(test::Photograph(300, 360, 5)));
  const auto page = RecordedPage(photo, kTallHeight, Placing::kEnlarged);
  ASSERT_TRUE(page);
  std::vector<std::uint32_t> upwards;
  bool smooth = false;
  std::thread other([&] {
    smooth = page->IsSmooth();
    upwards = DrawnPixels(*page, true);
  });
  const std::vector<std::uint32_t> downwards = DrawnPixels(*page);
  other.join();
  ASSERT_FALSE(downwards.empty());
  EXPECT_TRUE(downwards == upwards);
  EXPECT_TRUE(smooth);
  EXPECT_FALSE(page->Failed());
}

TEST_F(DrawnBandsTest, TheFontThatAPlaybackShowsIsKeptBeyondTheRecording) {
  // A playback on a worker asks Cairo's font map for the font that it shows, and lets it go after
  // each run of glyphs. Were nobody else to hold that font, its count would fall to nought on one
  // worker while another takes it up again.
  const headless::SurfacePtr image = headless::NewImageSurface(CAIRO_FORMAT_ARGB32, 1, 1);
  const headless::ContextPtr playback = headless::NewContext(image.get());
  cairo_scaled_font_t* shown = nullptr;
  {
    const auto port = headless::NewRasterPort(400, 100, false);
    auto& cairo = dynamic_cast<headless::CairoPort&>(*port);
    const headless::GObjectPtr<PangoLayout> layout(pango_cairo_create_layout(cairo.Context()),
                                                   g_object_unref);
    pango_layout_set_text(layout.get(), "Kept", -1);
    PangoFontDescription* font = pango_font_description_from_string("Liberation Sans 31.7");
    pango_layout_set_font_description(layout.get(), font);
    pango_font_description_free(font);
    auto* run =
        static_cast<PangoGlyphItem*>(pango_layout_get_line_readonly(layout.get(), 0)->runs->data);
    PangoFont* pangos = run->item->analysis.font;
    cairo_set_scaled_font(playback.get(),
                          pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(pangos)));
    // In a face of the port's own, at the size and with the options of Pango's font.
    cairo_set_font_face(playback.get(),
                        cairo.FaceToShow(pango_fc_font_get_pattern(PANGO_FC_FONT(pangos))));
    shown = cairo_get_scaled_font(playback.get());
    headless::PaintGlyphRun(cairo, "Kept", {run, {5, 60}, {}, 31.7}, 1);
    EXPECT_TRUE(port->GetImage());
  }
  // The playback context's reference, and the one that is kept.
  EXPECT_GE(cairo_scaled_font_get_reference_count(shown), 2U);
}

}  // namespace
