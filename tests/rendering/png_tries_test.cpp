/*
 * Checks the PNG optimiser by brute force: its output must equal, byte for byte, the smallest file
 * found by encoding the same image once per allowed filter and level. Pages are rendered to images
 * through the fixture's rasteriser, and one more image is reduced to a palette. Both the optimised
 * file and the separate tries go through WritePng, so they differ only in the encode options.
 */
#include "rendering/raster_image_writer.h"
#include "rendering_test.h"

namespace brod {
namespace {

using namespace test;

constexpr std::int32_t kResolution = 72;

class PngTriesTest : public RenderingTest {
 protected:
  // A failed render is reported but the raster is still returned, because EXPECT does not leave
  // the function.
  Raster RasterOf(std::string_view items) {
    OpenPage(items);
    Raster raster;
    EXPECT_EQ(rasterizer_.RenderSpreadOrItem(Page(), {120, 120}, raster), kSuccess);
    return raster;
  }

  static std::string WritePng(const ImagePtr& image, const RasterEncodeOptions& options) {
    MemoryStream stream;
    // The target space has alpha exactly when the image has it, so opaque and transparent images
    // both pass through here.
    const ColorSpacePtr space = CreateRgbColorSpace(image->ColorSpace().hasAlpha);
    EXPECT_EQ(WriteRasterImage(image, space, ImageFormat::kPng, stream, options, kResolution),
              kSuccess);
    return std::string(stream.Bytes());
  }

  /// What the optimiser is to choose: of every allowed filter on its own (or the exporter's choice)
  /// at every level, by level and then by filter, the first file that no other beats.
  static std::string SmallestOfEveryTry(const ImagePtr& image, std::uint32_t mask) {
    std::string smallest;
    for (std::uint32_t level = kLowestPngLevel; level <= kHighestPngLevel; ++level) {
      // Filters are single bits, tried from the lowest up. With mask 0x5 the loop encodes with 1
      // and 4 and skips the rest; with mask 0 it starts at 0, the exporter's choice.
      for (std::uint32_t filter = mask == 0 ? 0 : 1; filter <= kAllPngFilters; filter <<= 1) {
        if (filter != 0 && (mask & filter) == 0) continue;
        const std::string png = WritePng(image, {.pngFilterMask = filter, .pngLevel = level});
        // The strict comparison keeps the earlier file on a tie, so the lower level wins, then the
        // lower filter bit. An empty string marks that nothing has been encoded yet.
        if (smallest.empty() || png.size() < smallest.size()) smallest = png;
        // Shifting 0 gives 0 again, so without this break the loop would never end.
        if (filter == 0) break;
      }
    }
    return smallest;
  }
};

TEST_F(PngTriesTest, TheOptimiserChoosesTheFileThatEveryTryWouldChoose) {
  Write(u"photo.png", PngBytes(Photograph(90, 90)));
  const std::string_view text = R"({"type": "text", "size": 7, "runs": [
    {"text": "The tide comes in twice a day, and twice a day it goes out again. "},
    {"text": "The harbour master has never known it to be otherwise.", "color": "#2a6f97"}]})";
  const std::pair<const char*, std::string> pages[] = {
      {"photograph", R"({"type": "image", "file": "photo.png"})"},
      {"flat colour", R"({"type": "frame", "fill": "#2a6f97"},
        {"type": "frame", "bounds": [20, 20, 40, 30], "fill": "#ffcc00"})"},
      {"text on white", std::string(text)},
      {"photograph beside text",
       R"({"type": "image", "bounds": [0, 0, 50, 100], "file": "photo.png"},
        )" +
           std::string(text)},
  };
  std::vector<std::pair<std::string, ImagePtr>> images;
  for (const auto& [name, items] : pages) images.emplace_back(name, RasterOf(items).image);
  // The rasteriser keeps this setting, so the pages above have to be rendered before it and the
  // alpha page after it.
  rasterizer_.SetColorSpace(CreateRgbColorSpace(true));
  images.emplace_back("alpha", RasterOf(R"({"type": "image", "bounds": [0, 0, 60, 100],
    "file": "photo.png"}, {"type": "frame", "bounds": [40, 20, 60, 60], "fill": "#0000ff80"})")
                                   .image);
  // Index 1 is the flat colour page; reordering the pages changes which image is reduced.
  const ImagePtr palette = host::ImageExport().ReduceToPalette(*images[1].second);
  ASSERT_TRUE(palette);
  images.emplace_back("palette", palette);

  for (const auto& [name, image] : images) {
    for (const std::uint32_t mask : {0U, 0x5U, kAllPngFilters}) {
      SCOPED_TRACE(name + " with filters " + std::to_string(mask));
      const std::string optimised =
          WritePng(image, {.pngFilterMask = mask, .pngLevel = kHighestPngLevel, .optimize = true});
      const std::string reference = SmallestOfEveryTry(image, mask);
      // Comparing sizes first shows by how much the optimiser missed; the comparison below reports
      // only true or false and prints no binary data.
      EXPECT_EQ(optimised.size(), reference.size());
      EXPECT_TRUE(optimised == reference);
    }
  }
}

}  // namespace
}  // namespace brod
