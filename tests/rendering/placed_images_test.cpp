// The kinds of PNG and JPEG that a picture desk sends.

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <span>
#include <thread>

#include "headless/files/file_system.h"
#include "headless/graphics/codec_errors.h"
#include "headless/graphics/image_cache.h"
#include "headless/graphics/image_export.h"
#include "headless/workers/work_pool.h"
#include "rendering_test.h"
#include "support/images.h"
#include "support/picture_markers.h"
#include "support/project_paths.h"

namespace test {
namespace {

constexpr int kSide = 16;

/// The samples of one pixel, as the file stores them.
using Samples = std::vector<std::uint8_t>;

/// Rows of which the upper half are all `upper`, and the others all `lower`.
std::vector<Samples> Halves(const Samples& upper, const Samples& lower) {
  std::vector<Samples> rows(kSide);
  for (int y = 0; y < kSide; ++y) {
    const Samples& pixel = y < kSide / 2 ? upper : lower;
    for (int x = 0; x < kSide; ++x) rows[y].insert(rows[y].end(), pixel.begin(), pixel.end());
  }
  return rows;
}

/// The palette is red, and then a blue that is wholly transparent.
std::string Png(int colorType, int depth, int interlace, std::vector<Samples> rows) {
  std::string bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  const auto append = [](png_structp writer, png_bytep data, std::size_t size) {
    static_cast<std::string*>(png_get_io_ptr(writer))->append(data, data + size);
  };
  png_set_write_fn(png, &bytes, append, [](png_structp) {});
  png_set_IHDR(png, info, kSide, kSide, depth, colorType, interlace, 0, 0);
  if (colorType == PNG_COLOR_TYPE_PALETTE) {
    const png_color palette[] = {{255, 0, 0}, {0, 0, 255}};
    const png_byte alphas[] = {255, 0};
    png_set_PLTE(png, info, palette, 2);
    png_set_tRNS(png, info, alphas, 2, nullptr);
  }
  std::vector<png_bytep> starts(kSide);
  std::ranges::transform(rows, starts.begin(), [](Samples& row) { return row.data(); });
  png_set_rows(png, info, starts.data());
  png_write_png(png, info, PNG_TRANSFORM_PACKING, nullptr);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

std::string ProgressiveJpeg(J_COLOR_SPACE given, J_COLOR_SPACE stored, std::vector<Samples> rows) {
  return CodedJpeg(kSide, kSide, static_cast<int>(rows[0].size()) / kSide,
                   {.given = given, .stored = stored, .quality = 100, .progressive = true},
                   [&](int y) { return rows[y].data(); });
}

/// Turns the marker which says that the inks are inverted into a comment.
std::string Unmarked(std::string jpeg) {
  return jpeg.replace(jpeg.find("\xff\xee"), 2, "\xff\xfe");
}

/// A picture's file name and bytes, and the colours of its upper and lower halves on the page.
using HalvesCase = std::tuple<const char*, std::string, Rgba, Rgba>;

class PlacedImages : public RenderingTest {
 protected:
  /// Draws each picture alone on a page of its own size.
  void ExpectHalvesShown(std::span<const HalvesCase> cases, int levels) {
    for (const auto& [name, bytes, upper, lower] : cases) {
      Write(FromUtf8(name), bytes);
      OpenPage(std::string(R"({"type": "image", "file": ")") + name + "\"}");
      const Picture page = RenderPage({kSide, kSide});
      EXPECT_PRED3(IsNear, page.At(kSide / 2, 0), upper, levels) << name;
      EXPECT_PRED3(IsNear, page.At(kSide / 2, kSide - 1), lower, levels) << name;
    }
  }
};

TEST_F(PlacedImages, ShowTheirColorsHoweverTheyAreStored) {
  constexpr Rgba kGray = Rgb(0x808080);
  // Magenta and yellow, and half of black, on the host's default press.
  constexpr Rgba kPressRed = Rgb(0xed272d);
  constexpr Rgba kPressGray = Rgb(0x95979a);
  const auto inks = Halves({255, 0, 0, 255}, {255, 255, 255, 128});
  const std::tuple<const char*, std::string, Rgba, Rgba> cases[] = {
      {"one bit", Png(PNG_COLOR_TYPE_GRAY, 1, PNG_INTERLACE_NONE, Halves({0}, {1})), kBlack,
       kWhite},
      {"gray with alpha", Png(PNG_COLOR_TYPE_GA, 8, PNG_INTERLACE_NONE, Halves({0, 255}, {0, 127})),
       kBlack, kGray},
      {"palette", Png(PNG_COLOR_TYPE_PALETTE, 2, PNG_INTERLACE_ADAM7, Halves({0}, {1})), kRed,
       kWhite},
      {"16 bits, interlaced",
       Png(PNG_COLOR_TYPE_RGB, 16, PNG_INTERLACE_ADAM7,
           Halves({255, 255, 0, 0, 0, 0}, {128, 0, 128, 0, 128, 0})),
       kRed, kGray},
      {"gray", ProgressiveJpeg(JCS_GRAYSCALE, JCS_GRAYSCALE, Halves({0}, {128})), kBlack, kGray},
      {"CMYK", ProgressiveJpeg(JCS_CMYK, JCS_CMYK, inks), kPressRed, kPressGray},
      {"YCCK", ProgressiveJpeg(JCS_CMYK, JCS_YCCK, inks), kPressRed, kPressGray},
      // Viewers take the inks of every CMYK JPEG as inverted, with the marker or without.
      {"CMYK without the marker", Unmarked(ProgressiveJpeg(JCS_CMYK, JCS_CMYK, inks)), kPressRed,
       kPressGray},
  };
  for (const auto& [name, bytes, upper, lower] : cases) {
    Write(FromUtf8(name), bytes);
    OpenPage(std::string(R"({"type": "image", "file": ")") + name + "\"}");
    const Picture page = RenderPage({kSide, kSide});
    for (int x = 0; x < kSide; ++x) {
      EXPECT_PRED3(IsNear, page.At(x, 0), upper, 6) << name;
      EXPECT_PRED3(IsNear, page.At(x, kSide - 1), lower, 6) << name;
    }
  }
}

/// Stored 40 x 20: red at the top left, blue at the top right, white elsewhere.
const Picture kStoredOnItsSide =
    Picture(40, 20).Fill(0, 0, 10, 10, kRed).Fill(30, 0, 10, 10, kBlue);

std::string CameraJpeg(int orientation) {
  return WithMarkers(JpegBytes(kStoredOnItsSide), ExifMarker(orientation, orientation % 2 == 0));
}

std::string CameraPng(int orientation) {
  return WithPngChunks(PngBytes(kStoredOnItsSide),
                       PngChunk("eXIf", ExifBlock(orientation, orientation % 2 == 1)));
}

enum Corner { kTopLeft, kTopRight, kBottomRight, kBottomLeft };

/// Where the stored top left and top right come to be shown, for each orientation.
constexpr std::tuple<int, Corner, Corner> kTurns[] = {
    {1, kTopLeft, kTopRight},       {2, kTopRight, kTopLeft},   {3, kBottomRight, kBottomLeft},
    {4, kBottomLeft, kBottomRight}, {5, kTopLeft, kBottomLeft}, {6, kTopRight, kBottomRight},
    {7, kBottomRight, kTopRight},   {8, kBottomLeft, kTopLeft},
};

Rgba ColorAt(const Picture& page, Corner corner) {
  const bool right = corner == kTopRight || corner == kBottomRight;
  const bool bottom = corner == kBottomRight || corner == kBottomLeft;
  return page.At(right ? 95 : 4, bottom ? 95 : 4);
}

headless::ImageSize ShownSize(int orientation) {
  const bool onItsSide = orientation >= 5;
  return {onItsSide ? 20 : 40, onItsSide ? 40 : 20};
}

TEST_F(PlacedImages, AreTurnedAsTheirCameraSaysBeforeTheyAreStretched) {
  for (const auto& [orientation, red, blue] : kTurns) {
    const LXFile file = Write(u"camera.jpg", CameraJpeg(orientation));
    OpenPage(R"({"type": "image", "file": "camera.jpg"})");
    const Picture page = RenderPage();
    EXPECT_PRED3(IsNear, ColorAt(page, red), kRed, 12) << orientation;
    EXPECT_PRED3(IsNear, ColorAt(page, blue), kBlue, 12) << orientation;

    const auto decoded = host::Service<headless::ImageCache>().GetDecoded(file, {1, 1});
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->fullSize, ShownSize(orientation));
  }
}

TEST_F(PlacedImages, AreTurnedByTheExifChunkOfAPngAsBrowsersTurnThem) {
  for (const auto& [orientation, red, blue] : kTurns) {
    const LXFile file =
        Write(u"camera" + IntegerText(orientation) + u".png", CameraPng(orientation));
    OpenPage(R"({"type": "image", "file": ")" + ToUtf8(file.Name()) + R"("})");
    const Picture page = RenderPage();
    EXPECT_PRED3(IsNear, ColorAt(page, red), kRed, 2) << orientation;
    EXPECT_PRED3(IsNear, ColorAt(page, blue), kBlue, 2) << orientation;
    const headless::ImageReading reading = headless::DecodeImageFile(file, {1, 1});
    ASSERT_TRUE(reading.image);
    EXPECT_EQ(reading.image->fullSize, ShownSize(orientation));
  }

  // As another tool writes it: mirrored, then a quarter turn clockwise.
  Write(u"transverse.png", Read(SourceFolder() / u"tests/rendering/pictures/transverse.png"));
  OpenPage(R"({"type": "image", "file": "transverse.png"})");
  const Picture page = RenderPage();
  EXPECT_PRED3(IsNear, ColorAt(page, kBottomRight), kRed, 2);
  EXPECT_PRED3(IsNear, ColorAt(page, kTopRight), kBlue, 2);

  // One after the image data, or with the signature that only a JPEG's block has, turns nothing
  // and is no fault.
  const std::string turnedRight = PngChunk("eXIf", ExifBlock(6));
  for (const std::string& bytes : {
           WithPngChunksAfterData(PngBytes(kStoredOnItsSide), turnedRight),
           WithPngChunks(PngBytes(kStoredOnItsSide),
                         PngChunk("eXIf", std::string("Exif\0\0", 6) + ExifBlock(6))),
       }) {
    const headless::ImageReading reading =
        headless::DecodeImageFile(Write(u"as stored.png", bytes), {1, 1});
    ASSERT_TRUE(reading.image);
    EXPECT_EQ(reading.image->fullSize, ShownSize(1));
    EXPECT_EQ(reading.problem, "");
  }
}

TEST_F(PlacedImages, AreShownInSrgbFromTheProfileThatTheyCarry) {
  // A green that is dull in sRGB and far more vivid in the wide gamut.
  const Picture green(16, 16, Rgb(0x40a040));
  const std::string profile = WideGamutProfile();
  Write(u"plain.jpg", JpegBytes(green));
  // Large profiles are split over several markers.
  Write(u"wide.jpg", WithMarkers(JpegBytes(green), IccMarkers(profile, 3)));
  Write(u"wide.png", WithPngChunks(PngBytes(green), IccChunk(profile)));
  // Not with the sRGB chunk, which would come first.
  std::string unmarked = PngBytes(green);
  if (const std::size_t srgb = unmarked.find("sRGB"); srgb != std::string::npos) {
    constexpr std::size_t kSrgbChunkSize = 4 + 4 + 1 + 4;
    unmarked.erase(srgb - 4, kSrgbChunkSize);
  }
  Write(u"primaries.png", WithPngChunks(unmarked, WideGamutChunks()));
  OpenPage(R"({"type": "image", "file": "plain.jpg", "bounds": [0, 0, 100, 25]},
              {"type": "image", "file": "wide.jpg", "bounds": [0, 25, 100, 25]},
              {"type": "image", "file": "wide.png", "bounds": [0, 50, 100, 25]},
              {"type": "image", "file": "primaries.png", "bounds": [0, 75, 100, 25]})");
  const Picture page = RenderPage();
  const Rgba plain = page.At(50, 12);
  EXPECT_PRED3(IsNear, plain, green.At(0, 0), 4);
  for (const int y : {37, 62, 87}) {
    const Rgba converted = page.At(50, y);
    EXPECT_LT(converted.red + 30, plain.red) << y;
    EXPECT_LT(converted.blue + 10, plain.blue) << y;
    EXPECT_GE(converted.green + 4, plain.green) << y;
  }
}

TEST_F(PlacedImages, AreShownThroughAGrayProfileWhateverItsHeaderSaysOfItsIntent) {
  // Dark and light greys through a dot gain of about a fifth, as a colour-managed viewer shows
  // them.
  const auto grays = Halves({64}, {192});
  constexpr Rgba kDark = Rgb(0x515151);
  constexpr Rgba kLight = Rgb(0xcbcbcb);
  const std::string pressGray = GrayProfile(1.8, std::string("\1\0\0\0", 4));
  const HalvesCase cases[] = {
      {"gray.png",
       WithPngChunks(Png(PNG_COLOR_TYPE_GRAY, 8, PNG_INTERLACE_NONE, grays), IccChunk(pressGray)),
       kDark, kLight},
      {"intent 1.png",
       WithPngChunks(Png(PNG_COLOR_TYPE_GRAY, 8, PNG_INTERLACE_NONE, grays),
                     IccChunk(GrayProfile(1.8, std::string("\0\0\0\1", 4)))),
       kDark, kLight},
      {"gray.jpg",
       WithMarkers(ProgressiveJpeg(JCS_GRAYSCALE, JCS_GRAYSCALE, grays), IccMarkers(pressGray)),
       kDark, kLight},
      // A grey profile does not describe the colours of an RGB image.
      {"rgb.png",
       WithPngChunks(
           Png(PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE, Halves({64, 64, 64}, {192, 192, 192})),
           IccChunk(pressGray)),
       Rgb(0x404040), Rgb(0xc0c0c0)},
  };
  ExpectHalvesShown(cases, 2);
}

TEST_F(PlacedImages, AreShownThroughAProfileNamedAfterSrgbThatHoldsOtherCurves) {
  // Linear light, as tools that keep it name their profile: a colour-managed viewer brightens it.
  const std::string linear = SrgbProfile("sRGB-elle-V4-g10.icc", 1.0);
  const auto grays = Halves({64, 64, 64}, {192, 192, 192});
  const std::string png = Png(PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE, grays);
  const std::string jpeg = ProgressiveJpeg(JCS_RGB, JCS_YCbCr, grays);
  const HalvesCase cases[] = {
      {"linear.png", WithPngChunks(png, IccChunk(linear)), Rgb(0x898989), Rgb(0xe1e1e1)},
      {"linear.jpg", WithMarkers(jpeg, IccMarkers(linear)), Rgb(0x898989), Rgb(0xe1e1e1)},
      // sRGB itself stays as it is.
      {"srgb.png", WithPngChunks(png, IccChunk(SrgbProfile("sRGB IEC61966-2.1"))), Rgb(0x404040),
       Rgb(0xc0c0c0)},
  };
  ExpectHalvesShown(cases, 1);
}

/// The same coded data under another frame marker: a sound file of another coding process.
std::string WithFrame(std::string jpeg, char marker, int precision = 8) {
  const std::size_t frame = jpeg.find("\xff\xc0");
  jpeg[frame + 1] = marker;
  constexpr std::size_t kPrecisionAt = 4;
  jpeg[frame + kPrecisionAt] = static_cast<char>(precision);
  return jpeg;
}

TEST_F(PlacedImages, OfACodingThatIsNotDrawnSaySoAndNotThatTheyAreDamaged) {
  const std::string jpeg = JpegBytes(Photograph(kSide, kSide));
  const std::pair<std::string, const char*> cases[] = {
      {WithFrame(jpeg, '\xc1', 12),
       "it is a 12-bit JPEG picture, and only 8-bit JPEG pictures are drawn"},
      {WithFrame(jpeg, '\xc3'),
       "it is a lossless JPEG picture, and only lossy JPEG pictures are drawn"},
      {WithFrame(jpeg, '\xcf', 16),
       "it is a lossless JPEG picture, and only lossy JPEG pictures are drawn"},
      {WithFrame(jpeg, '\xc1', 7), "it is damaged: Unsupported JPEG data precision 7"},
      {WithFrame(jpeg, '\xc5'),
       "it is a hierarchical JPEG picture, and only baseline, extended and progressive JPEG "
       "pictures are drawn"},
  };
  for (const auto& [bytes, problem] : cases) {
    const headless::ImageReading reading =
        headless::DecodeImageFile(Write(u"kind.jpg", bytes), {1, 1});
    EXPECT_FALSE(reading.image) << problem;
    EXPECT_EQ(reading.problem, problem);
  }
}

TEST_F(PlacedImages, AProgressivePictureTooLargeToHoldIsSaidToBeSoAndNotDamaged) {
  std::string jpeg = ProgressiveJpeg(JCS_RGB, JCS_YCbCr, Halves({200, 40, 40}, {0, 90, 200}));
  // Its height and then its width, after the frame's length and precision: 65500 each.
  const std::size_t frame = jpeg.find("\xff\xc2");
  for (const std::size_t at : {frame + 5, frame + 7}) jpeg.replace(at, 2, "\xff\xdc");
  const headless::ImageReading reading =
      headless::DecodeImageFile(Write(u"vast.jpg", jpeg), {1, 1});
  EXPECT_FALSE(reading.image);
  EXPECT_EQ(reading.problem, "it is too large to be drawn");
}

TEST_F(PlacedImages, APictureOfMoreScansThanAnyNeedsIsDrawnFromTheFirstOnesAndSaidToBeSo) {
  const std::string jpeg = ProgressiveJpeg(JCS_GRAYSCALE, JCS_GRAYSCALE, Halves({0}, {128}));
  // Its last scan again and again, each of which a decoder would go over the whole picture for.
  const std::size_t last = jpeg.rfind("\xff\xda");
  const std::string end = "\xff\xd9";
  std::string many = jpeg.substr(0, jpeg.size() - end.size());
  for (int copy = 0; copy < 1000; ++copy)
    many += jpeg.substr(last, jpeg.size() - end.size() - last);
  const headless::ImageReading reading =
      headless::DecodeImageFile(Write(u"scans.jpg", many + end), {kSide, kSide});
  EXPECT_TRUE(reading.image);
  EXPECT_EQ(reading.problem, "it has more than 200 scans; what could be read is drawn");
}

/// Pictures of every kind that a worker decodes in its own way, and one that it cannot read whole.
std::vector<std::pair<const char*, std::string>> PicturesForWorkers() {
  const std::string photograph =
      ProgressiveJpeg(JCS_RGB, JCS_YCbCr, Halves({200, 40, 40}, {0, 90, 200}));
  const auto inks = Halves({255, 0, 0, 255}, {255, 255, 255, 128});
  const auto grays = Halves({64}, {192});
  const std::string pressGray = GrayProfile(1.8, std::string("\1\0\0\0", 4));
  return {
      {"photograph.jpg", photograph},
      {"wide.jpg",
       WithMarkers(JpegBytes(Photograph(kSide, kSide)), IccMarkers(WideGamutProfile()))},
      {"cut.jpg", photograph.substr(0, photograph.size() / 2)},
      {"12-bit.jpg", WithFrame(JpegBytes(Photograph(kSide, kSide)), '\xc1', 12)},
      {"cmyk.jpg", ProgressiveJpeg(JCS_CMYK, JCS_CMYK, inks)},
      {"ycck.jpg", ProgressiveJpeg(JCS_CMYK, JCS_YCCK, inks)},
      {"gray.jpg",
       WithMarkers(ProgressiveJpeg(JCS_GRAYSCALE, JCS_GRAYSCALE, grays), IccMarkers(pressGray))},
      {"gray.png",
       WithPngChunks(Png(PNG_COLOR_TYPE_GRAY, 8, PNG_INTERLACE_NONE, grays), IccChunk(pressGray))},
      {"rgb.png", WithPngChunks(Png(PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE,
                                    Halves({64, 64, 64}, {192, 192, 192})),
                                IccChunk(pressGray))},
  };
}

/// Its rows, stride and all.
std::string PixelsOf(const headless::DecodedImage& image) {
  cairo_surface_t* surface = image.surface.get();
  return std::string(
      reinterpret_cast<const char*>(cairo_image_surface_get_data(surface)),
      cairo_image_surface_get_stride(surface) * cairo_image_surface_get_height(surface));
}

TEST_F(PlacedImages, DecodedAheadOnWorkersComeOutAsTheCallerDecodesThem) {
  host::Service<headless::ImageExport>().SetWorkers(4);
  const auto cases = PicturesForWorkers();
  auto& cache = host::Service<headless::ImageCache>();
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    const LXFile file = Write(FromUtf8(name), bytes);
    const headless::ImageSize needed{kSide, kSide};
    const headless::ImageReading own = headless::DecodeImageFile(file, needed);
    cache.Prefetch(file, needed);
    // Read on this thread, where the record of inputs sees it.
    EXPECT_THAT(host::Service<headless::FileSystem>().Record().Inputs(), testing::Contains(file));
    // What is drawn now can only be what the worker decoded: the file no longer holds it, though
    // it looks the same from outside. It is a new file under the old name, for the worker reads
    // through what this thread opened; the old one stays, so that no other file takes its place.
    const auto modified = std::filesystem::last_write_time(file.Native());
    std::filesystem::rename(file.Native(), file.Native() + ".old");
    Write(file, std::string(bytes.size(), 'x'));
    std::filesystem::last_write_time(file.Native(), modified);

    const std::optional<headless::DecodedImage> ahead = cache.GetDecoded(file, needed);
    ASSERT_EQ(ahead.has_value(), own.image.has_value());
    if (!ahead) continue;
    EXPECT_EQ(ahead->fullSize, own.image->fullSize);
    EXPECT_EQ(ahead->coding, own.image->coding);
    EXPECT_TRUE(PixelsOf(*ahead) == PixelsOf(*own.image));
  }
}

/// How many of the process's open files are `file`.
int TimesOpen(const LXFile& file) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    if (std::filesystem::read_symlink(entry.path(), error) == file.Native()) ++count;
  }
  return count;
}

TEST_F(PlacedImages, DecodedAheadKeepNothingOfTheirFileWhileTheyWaitForTheirPage) {
  // A page may be drawn long after its picture was decoded, and as many decodings wait as there
  // are workers: each holding its file open, and its bytes, would cost a few pages of pixels.
  host::Service<headless::ImageExport>().SetWorkers(2);
  const auto pictures = PicturesForWorkers();
  const auto& [name, bytes] = pictures.front();
  const LXFile file = Write(FromUtf8(name), bytes);
  const headless::ImageSize needed{kSide, kSide};
  auto& cache = host::Service<headless::ImageCache>();
  cache.Prefetch(file, needed);
  EXPECT_THAT(host::Service<headless::FileSystem>().Record().Inputs(), testing::Contains(file));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (TimesOpen(file) > 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(TimesOpen(file), 0);
  const headless::ImageReading own = headless::DecodeImageFile(file, needed);
  const std::optional<headless::DecodedImage> ahead = cache.GetDecoded(file, needed);
  ASSERT_TRUE(ahead && own.image);
  EXPECT_TRUE(PixelsOf(*ahead) == PixelsOf(*own.image));
}

/// Keeps each of the image export's workers busy until released, or until it goes.
class WorkersHeld {
 public:
  WorkersHeld() {
    headless::WorkPool& pool = *host::Service<headless::ImageExport>().Pool();
    for (unsigned worker = 0; worker < host::Service<headless::ImageExport>().Workers(); ++worker) {
      pool.Submit([released = released_] { released->wait(); });
    }
  }
  ~WorkersHeld() { Release(); }

  void Release() {
    if (!std::exchange(releasing_, true)) promise_.set_value();
  }

 private:
  std::promise<void> promise_;
  std::shared_ptr<std::shared_future<void>> released_ =
      std::make_shared<std::shared_future<void>>(promise_.get_future().share());
  bool releasing_ = false;
};

TEST_F(PlacedImages, DecodedOnAWorkerWhileTheCallerWorksComeOutAsTheCallerDecodesThem) {
  // With work of its own to do while it waits, the caller has a worker decode what none has
  // started on, and does that work until the picture is ready or the work is done.
  host::Service<headless::ImageExport>().SetWorkers(4);
  auto& cache = host::Service<headless::ImageCache>();
  for (const auto& [name, bytes] : PicturesForWorkers()) {
    SCOPED_TRACE(name);
    const LXFile file = Write(FromUtf8(name), bytes);
    const headless::ImageSize needed{kSide, kSide};
    const headless::ImageReading own = headless::DecodeImageFile(file, needed);
    // Every worker is held until the caller's work begins, so the decoding is sure to be waited
    // for, and only a worker can have made it.
    WorkersHeld held;
    int steps = 0;
    constexpr int kSteps = 3;
    cache.WhileWaiting([&] {
      held.Release();
      return ++steps < kSteps;
    });
    const std::optional<headless::DecodedImage> decoded = cache.GetDecoded(file, needed);
    cache.WhileWaiting(nullptr);
    held.Release();
    EXPECT_GE(steps, 1);
    EXPECT_LE(steps, kSteps);
    EXPECT_THAT(host::Service<headless::FileSystem>().Record().Inputs(), testing::Contains(file));
    ASSERT_EQ(decoded.has_value(), own.image.has_value());
    if (!decoded) continue;
    EXPECT_EQ(decoded->fullSize, own.image->fullSize);
    EXPECT_TRUE(PixelsOf(*decoded) == PixelsOf(*own.image));
  }
}

TEST_F(PlacedImages, MadeSmallerAheadOnWorkersComeOutAsTheCallerMakesThem) {
  // A thumbnail's picture is the page's decoding made smaller, which workers make ahead when it is
  // foreseen: while that decoding is kept already, or before it is.
  const std::string photographs[] = {JpegBytes(Photograph(400, 300, 3)),
                                     JpegBytes(Photograph(400, 300, 4))};
  const headless::ImageSize page{400, 300};
  const headless::ImageSize thumbnail{90, 60};
  const auto pixels = [](const std::shared_ptr<headless::LaterPicture>& picture) {
    const headless::SurfacePtr surface = picture ? picture->Pixels() : nullptr;
    if (!surface) return std::string();
    cairo_surface_flush(surface.get());
    return std::string(reinterpret_cast<const char*>(cairo_image_surface_get_data(surface.get())),
                       cairo_image_surface_get_stride(surface.get()) *
                           cairo_image_surface_get_height(surface.get()));
  };
  auto& cache = host::Service<headless::ImageCache>();
  std::vector<std::string> alone;
  for (const std::string& bytes : photographs) {
    const LXFile file = Write(FromUtf8(fmt::format("alone-{}.jpg", alone.size())), bytes);
    cache.GetLater(file, page);
    alone.push_back(pixels(cache.GetLater(file, thumbnail)));
  }
  ASSERT_FALSE(alone[0].empty());
  EXPECT_NE(alone[0], alone[1]);

  host::Service<headless::ImageExport>().SetWorkers(4);
  const LXFile kept = Write(u"kept.jpg", photographs[0]);
  const LXFile later = Write(u"later.jpg", photographs[1]);
  cache.GetLater(kept, page);
  cache.Foresee(kept, thumbnail);
  cache.Foresee(later, thumbnail);
  cache.GetLater(later, page);
  EXPECT_EQ(pixels(cache.GetLater(kept, thumbnail)), alone[0]);
  EXPECT_EQ(pixels(cache.GetLater(later, thumbnail)), alone[1]);
  EXPECT_EQ(cache.ReducedAheadCount(), 2);
}

}  // namespace
}  // namespace test
