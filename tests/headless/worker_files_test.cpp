// What a page image that a worker is still writing answers before it is whole.

#include <gtest/gtest.h>

#include <array>
#include <random>

#include "headless/files/pending_files.h"
#include "headless/graphics/image_encoders.h"
#include "headless/graphics/raster_image.h"
#include "headless/graphics/raster_source.h"
#include "host/graphics.h"
#include "host/image_export.h"
#include "shared/image_files.h"
#include "support/host_test.h"

namespace {

using WorkerFiles = test::HostTest;

/// Grain makes the encoder keep the standard tables; flat colour makes it write its own.
std::shared_ptr<headless::RasterImage> Page(bool gray, bool grainy) {
  const PixelFormat format{.colorSpace =
                               gray ? NewBaseColorSpace(ColorFamily::kGray)
                                    : NewCalColorSpace(host::ColorEngine().GetSrgbProfile())};
  auto image = headless::RasterImage::Create(96, 64, format);
  std::mt19937 noise(7);
  for (std::uint32_t y = 0; y < image->Height(); ++y) {
    for (std::uint8_t& sample : image->Row(y)) {
      sample = grainy ? static_cast<std::uint8_t>(noise()) : 200;
    }
  }
  return image;
}

ImageDescription Describe(const PlexoImage& image) {
  const PlexoColorSpace& space = image.ColorSpace();
  return {{.width = image.Width(),
           .height = image.Height(),
           .bitsPerComponent = 8,
           .colorMode = space.family == ColorFamily::kGray ? ColorMode::kGray : ColorMode::kRgb,
           .components = static_cast<std::uint32_t>(space.NumComponents())},
          image.Format().colorSpace};
}

TEST_F(WorkerFiles, AJpegIsKnownToBeginWithItsMarkersUpToItsSize) {
  for (const bool gray : {false, true}) {
    for (const bool grainy : {false, true}) {
      for (const std::uint32_t quality : {0U, 6U, 8U}) {
        SCOPED_TRACE(testing::Message()
                     << "gray " << gray << ", grainy " << grainy << ", quality " << quality);
        const auto image = Page(gray, grainy);
        const ImageDescription description = Describe(*image);
        const std::string start = headless::JpegFileStart(description, quality);
        MemoryStream encoded;
        const auto source = headless::NewRasterSource(image, description, description);
        ASSERT_TRUE(headless::EncodeJpeg(*source, description, quality, encoded));
        EXPECT_TRUE(encoded.Bytes().starts_with(start));

        MemoryStream promised(start);
        EXPECT_EQ(brod::SniffImageType(promised), brod::ImageType::kJpeg);
        ASSERT_TRUE(promised.Seek(0));
        EXPECT_EQ(brod::ReadImageSize(promised), (brod::PixelSize{96, 64}));
      }
    }
  }
}

TEST_F(WorkerFiles, APageWhosePixelsCannotBeMadeIsNoImage) {
  const auto page = headless::RasterImage::CreateRgb(96, 64, false);
  page->TakeLater([] { return headless::SurfacePtr(); });
  const ImageDescription description = Describe(*page);
  const auto source = headless::NewRasterSource(page, description, description);
  MemoryStream jpeg;
  EXPECT_FALSE(host::ImageExport().ExportJpeg(*source, description, 6, jpeg));
  MemoryStream png;
  EXPECT_FALSE(host::ImageExport().ExportPng(*source, description, {}, png));
  EXPECT_TRUE(page->Failed());
}

TEST_F(WorkerFiles, APendingFileAnswersItsPromisedStartAndKeepsToIt) {
  headless::PendingFile file(Path(u"page.jpg"), "start");
  std::array<char, 5> head{};
  EXPECT_EQ(file.ReadAt(0, head), 5U);
  EXPECT_EQ(std::string_view(head.data(), head.size()), "start");

  EXPECT_TRUE(file.Append("st"));
  EXPECT_FALSE(file.Append("one"));
  EXPECT_TRUE(file.Append("art and the rest"));
  file.Finish(0);
  std::array<char, 32> whole{};
  EXPECT_EQ(std::string_view(whole.data(), file.ReadAt(0, whole)), "start and the rest");
}

}  // namespace
