// What a page image that a worker is still writing answers before it is whole.

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <ostream>
#include <random>

#include "headless/files/file_system.h"
#include "headless/graphics/image_encoders.h"
#include "headless/graphics/image_export.h"
#include "headless/graphics/photographic_fraction.h"
#include "headless/graphics/raster_image.h"
#include "headless/graphics/raster_source.h"
#include "headless/workers/pending_files.h"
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

/// The start promised for a file of a page of 96 x 64 is that of the file, and tells its size.
void ExpectPromisedStart(const std::string& start, const std::string& file, brod::ImageType type) {
  EXPECT_TRUE(file.starts_with(start));
  MemoryStream promised(start);
  EXPECT_EQ(brod::SniffImageType(promised), type);
  ASSERT_TRUE(promised.Seek(0));
  EXPECT_EQ(brod::ReadImageSize(promised), (brod::PixelSize{96, 64}));

  // The size is there before the rest of the file: reading it does not wait for the worker.
  const auto pending = std::make_shared<headless::PendingFile>(LXFile(), start);
  auto measured = std::async(std::launch::async, [&] {
    headless::PendingReadStream stream(pending);
    return brod::ReadImageSize(stream);
  });
  const bool waited = measured.wait_for(std::chrono::seconds(10)) == std::future_status::timeout;
  pending->Finish(ECANCELED);
  EXPECT_FALSE(waited);
  EXPECT_EQ(measured.get(), (brod::PixelSize{96, 64}));
}

TEST_F(WorkerFiles, AJpegIsKnownToBeginWithItsMarkersUpToItsSize) {
  for (const bool gray : {false, true}) {
    for (const bool grainy : {false, true}) {
      for (const std::uint32_t quality : {0U, 6U, 8U}) {
        SCOPED_TRACE(testing::Message()
                     << "gray " << gray << ", grainy " << grainy << ", quality " << quality);
        const auto image = Page(gray, grainy);
        const ImageDescription description = Describe(*image);
        MemoryStream encoded;
        const auto source = headless::NewRasterSource(image, description, description);
        ASSERT_TRUE(headless::EncodeJpeg(*source, description, quality, encoded));
        ExpectPromisedStart(headless::JpegFileStart(description, quality), encoded.Bytes(),
                            brod::ImageType::kJpeg);
      }
    }
  }
}

TEST_F(WorkerFiles, APngIsKnownToBeginWithEveryChunkBeforeItsRows) {
  for (const bool gray : {false, true}) {
    for (const bool grainy : {false, true}) {
      for (const PngSettings settings :
           {PngSettings{}, PngSettings{.level = 9}, PngSettings{.filterMask = 0x10, .level = 1}}) {
        SCOPED_TRACE(testing::Message()
                     << "gray " << gray << ", grainy " << grainy << ", level " << settings.level);
        const auto image = Page(gray, grainy);
        const ImageDescription description = Describe(*image);
        MemoryStream encoded;
        const auto source = headless::NewRasterSource(image, description, description);
        ASSERT_TRUE(headless::EncodePng(*source, description, settings, encoded));
        const std::string start = headless::PngFileStart(description, settings);
        ExpectPromisedStart(start, encoded.Bytes(), brod::ImageType::kPng);
        // With the header of the first chunk of image data: rows this long are sure to make more
        // than that chunk holds.
        EXPECT_TRUE(start.ends_with("IDAT"));
      }
    }
  }
}

TEST_F(WorkerFiles, APngTooSmallToBeSureOfItsFirstChunkIsKnownUpToItsRows) {
  const PixelFormat format{.colorSpace = NewBaseColorSpace(ColorFamily::kGray)};
  const auto image = headless::RasterImage::Create(5, 4, format);
  const ImageDescription description = Describe(*image);
  MemoryStream encoded;
  const auto source = headless::NewRasterSource(image, description, description);
  ASSERT_TRUE(headless::EncodePng(*source, description, {}, encoded));
  const std::string start = headless::PngFileStart(description, {});
  EXPECT_TRUE(encoded.Bytes().starts_with(start));
  // The first chunk of image data, whose length comes with the rows.
  EXPECT_EQ(encoded.Bytes().substr(start.size() + 4, 4), "IDAT");
}

/// A drawing of a photograph above and flat colour below, or flat colour alone, with some of its
/// pixels not quite opaque.
headless::SurfacePtr Drawing(std::uint32_t width, std::uint32_t height, bool photograph) {
  headless::SurfacePtr surface = headless::NewImageSurface(CAIRO_FORMAT_ARGB32, width, height);
  std::mt19937 noise(11);
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t& pixel : headless::SurfaceRow(surface.get(), static_cast<int>(y))) {
      const std::uint32_t gray = photograph && y < height / 2 ? noise() % 200 : 120;
      const std::uint32_t alpha = (y % 7 == 0) ? 0xC0 : 0xFF;
      pixel = alpha << 24 | (gray * alpha / 255) * 0x010101;
    }
  }
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

/// Rows `[top, top + count)` of `surface`, as a surface of their own.
headless::SurfacePtr RowsOf(cairo_surface_t* surface, std::uint32_t top, std::uint32_t count) {
  const int width = cairo_image_surface_get_width(surface);
  headless::SurfacePtr rows = headless::NewImageSurface(CAIRO_FORMAT_ARGB32, width, count);
  for (std::uint32_t y = 0; y < count; ++y) {
    std::ranges::copy(headless::SurfaceRow(surface, static_cast<int>(top + y)),
                      headless::SurfaceRow(rows.get(), static_cast<int>(y)).begin());
  }
  cairo_surface_mark_dirty(rows.get());
  return rows;
}

std::string EncodedAsPng(const std::shared_ptr<headless::RasterImage>& image) {
  const ImageDescription description = Describe(*image);
  const auto source = headless::NewRasterSource(image, description, description);
  MemoryStream png;
  EXPECT_TRUE(host::ImageExport().ExportPng(*source, description, {}, png));
  return png.Bytes();
}

/// How many rows of a drawing were made, whole and in bands.
struct RowsMade {
  std::uint32_t whole = 0;
  std::uint32_t inBands = 0;

  friend bool operator==(const RowsMade&, const RowsMade&) = default;
};

std::ostream& operator<<(std::ostream& out, const RowsMade& made) {
  return out << made.whole << " whole, " << made.inBands << " in bands";
}

/// A page that takes `drawing` later, and counts in `made` the rows that it has made of it.
std::shared_ptr<headless::RasterImage> PageOf(const headless::SurfacePtr& drawing, RowsMade& made) {
  const auto width = static_cast<std::uint32_t>(cairo_image_surface_get_width(drawing.get()));
  const auto height = static_cast<std::uint32_t>(cairo_image_surface_get_height(drawing.get()));
  auto page = headless::RasterImage::CreateRgb(width, height, false);
  page->TakeLater(
      [&made, drawing, height] {
        made.whole += height;
        return RowsOf(drawing.get(), 0, height);
      },
      [&made, drawing](std::uint32_t top, std::uint32_t count) {
        made.inBands += count;
        return RowsOf(drawing.get(), top, count);
      });
  return page;
}

TEST_F(WorkerFiles, APageMadeInBandsIsTheWholeDrawing) {
  constexpr std::uint32_t kWidth = 256;
  // On a tall page the patches that tell a photograph are a few of its rows; on a short one they
  // would be most of them, and the page is made whole.
  for (const std::uint32_t height : {2048U, 512U}) {
    for (const bool photograph : {true, false}) {
      SCOPED_TRACE(testing::Message() << "height " << height << ", photograph " << photograph);
      const bool tall = height == 2048;
      const headless::SurfacePtr drawing = Drawing(kWidth, height, photograph);
      const auto whole = headless::RasterImage::CreateRgb(kWidth, height, false);
      whole->CopyFrom(drawing.get());

      RowsMade made;
      const auto banded = PageOf(drawing, made);
      EXPECT_EQ(banded->IsSmooth(), whole->IsSmooth());
      EXPECT_EQ(banded->IsSmooth(), photograph);
      // A short page is made whole at once: telling its share would cost that anyway.
      EXPECT_EQ(made,
                (tall ? RowsMade{0, headless::PhotographicRowCount(height)} : RowsMade{height, 0}));
      // The encoder of a tall page has each band made once; a short one is made already.
      made = {};
      EXPECT_EQ(EncodedAsPng(banded), EncodedAsPng(whole));
      EXPECT_EQ(made, (tall ? RowsMade{0, height} : RowsMade{}));
      EXPECT_FALSE(banded->Failed());
      for (const std::uint32_t y : {0U, 31U, 32U, 500U, height - 1}) {
        EXPECT_TRUE(std::ranges::equal(banded->Row(y), whole->Row(y))) << "row " << y;
      }
    }
  }
}

TEST_F(WorkerFiles, AJpegHasEachRowOfItsPageMadeOnce) {
  // Its encoder asks for the share of photograph before it reads a row: a tall page tells it
  // from the patches' rows, and a short one is made whole for it, with no band first.
  for (const std::uint32_t height : {2048U, 512U}) {
    SCOPED_TRACE(testing::Message() << "height " << height);
    RowsMade made;
    const auto page = PageOf(Drawing(256, height, false), made);
    const ImageDescription description = Describe(*page);
    const auto source = headless::NewRasterSource(page, description, description);
    MemoryStream jpeg;
    ASSERT_TRUE(host::ImageExport().ExportJpeg(*source, description, 6, jpeg));
    EXPECT_EQ(made, (height == 2048 ? RowsMade{0, height + headless::PhotographicRowCount(height)}
                                    : RowsMade{height, 0}));
  }
}

TEST_F(WorkerFiles, APageWhosePixelsCannotBeMadeIsNoImage) {
  // Tall enough to be made in bands, when it can be.
  constexpr std::uint32_t kHeight = 1280;
  const auto drawing = Drawing(96, kHeight, true);
  const std::function<headless::SurfacePtr()> none = [] { return headless::SurfacePtr(); };
  const headless::RowsDrawer noRows = [](std::uint32_t, std::uint32_t) {
    return headless::SurfacePtr();
  };
  const headless::RowsDrawer firstRows = [&](std::uint32_t top, std::uint32_t count) {
    return top == 0 ? RowsOf(drawing.get(), top, count) : headless::SurfacePtr();
  };
  for (const auto& [draw, drawRows] : {std::pair{none, headless::RowsDrawer()},
                                       std::pair{none, noRows}, std::pair{none, firstRows}}) {
    const auto page = headless::RasterImage::CreateRgb(96, kHeight, false);
    page->TakeLater(draw, drawRows);
    const ImageDescription description = Describe(*page);
    const auto source = headless::NewRasterSource(page, description, description);
    MemoryStream jpeg;
    EXPECT_FALSE(host::ImageExport().ExportJpeg(*source, description, 6, jpeg));
    page->TakeLater(draw, drawRows);
    MemoryStream png;
    EXPECT_FALSE(host::ImageExport().ExportPng(*source, description, {}, png));
    EXPECT_TRUE(page->Failed());
    // As a colour conversion of the page changes its rows, the failure still tells.
    page->Row(0)[0] = 0;
    EXPECT_TRUE(page->Failed());
  }
}

TEST_F(WorkerFiles, APendingFileAnswersItsPromisedStartAndKeepsToIt) {
  headless::PendingFile file(Path(u"page.jpg"), "start");
  std::array<char, 5> head{};
  EXPECT_EQ(file.ReadAt(0, head), 5U);
  EXPECT_EQ(std::string_view(head.data(), head.size()), "start");

  EXPECT_TRUE(file.Append("st"));
  EXPECT_FALSE(file.Append("one"));
  EXPECT_TRUE(file.Append("art and"));
  // A write of nothing leaves the digests as they were.
  EXPECT_TRUE(file.Append({}));
  EXPECT_TRUE(file.Append(" the rest"));
  file.Finish(0);
  std::array<char, 32> whole{};
  constexpr std::string_view kWhole = "start and the rest";
  EXPECT_EQ(std::string_view(whole.data(), file.ReadAt(0, whole)), kWhole);
  ASSERT_TRUE(file.Digests());
  EXPECT_EQ(file.Digests()->size, kWhole.size());
  EXPECT_EQ(file.Digests()->crc32,
            crc32(0, reinterpret_cast<const Bytef*>(kWhole.data()), kWhole.size()));
}

}  // namespace

TEST_F(WorkerFiles, AFileThatAWorkerWroteHasItsDigestsUntilItChanges) {
  host::Service<headless::ImageExport>().SetWorkers(4);
  const auto image = Page(false, true);
  const ImageDescription description = Describe(*image);
  const auto makePage = [&](const LXFile& file, bool png) {
    const auto stream = host::Files().OpenWrite(file);
    const auto source = headless::NewRasterSource(image, description, description);
    ASSERT_TRUE(png ? host::ImageExport().ExportPng(*source, description, {}, *stream)
                    : host::ImageExport().ExportJpeg(*source, description, 6, *stream));
    ASSERT_TRUE(stream->Close());
  };
  // Against digests that others take of the file as it lies on the disk.
  const auto expectKnown = [&](const LXFile& file) {
    const auto digests = host::Files().GetWrittenDigests(file);
    ASSERT_TRUE(digests);
    const std::string bytes = Read(file);
    EXPECT_EQ(digests->size, bytes.size());
    EXPECT_EQ(digests->crc32, crc32(0, reinterpret_cast<const Bytef*>(bytes.data()),
                                    static_cast<uInt>(bytes.size())));
    std::string hex;
    for (const std::uint8_t byte : digests->md5) hex += fmt::format("{:02x}", byte);
    EXPECT_EQ(hex, Shell("md5sum " + file.Native()).out.substr(0, 32));
  };

  for (const bool png : {false, true}) {
    SCOPED_TRACE(png ? "png" : "jpeg");
    const LXFile page = Path(png ? u"page.png" : u"page.jpg");
    makePage(page, png);
    expectKnown(page);
    // By another name, too.
    const LXFile moved = Path(png ? u"moved.png" : u"moved.jpg");
    ASSERT_TRUE(host::Files().Rename(page, moved));
    expectKnown(moved);

    // Written again by the run, even with the same bytes, or changed from outside.
    ASSERT_TRUE(host::WriteFile(moved, Read(moved)));
    EXPECT_FALSE(host::Files().GetWrittenDigests(moved));
    makePage(page, png);
    expectKnown(page);
    ASSERT_EQ(Shell("echo >>" + page.Native()).status, 0);
    EXPECT_FALSE(host::Files().GetWrittenDigests(page));
    makePage(page, png);
    expectKnown(page);
    std::filesystem::last_write_time(
        page.Native(), std::filesystem::file_time_type::clock::now() + std::chrono::seconds(5));
    EXPECT_FALSE(host::Files().GetWrittenDigests(page));
  }
  EXPECT_FALSE(host::Files().GetWrittenDigests(Path(u"missing.jpg")));
}
