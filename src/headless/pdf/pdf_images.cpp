#include "headless/pdf/pdf_images.h"

#include <fmt/core.h>

#include <algorithm>

#include "headless/pdf/pdf_picture.h"
#include "host/file_system.h"
#include "host/scope.h"
#include "host/view_port.h"

namespace headless {
namespace {

/// How many times the pixels of a placed picture a colour glyph gets along each side: type is
/// looked at closer than pictures are, and stands beside type that is sharp at every size.
constexpr double kGlyphSharpness = 2;
/// Pictures that workers made ready and no page has asked for yet: more than the pages that the
/// cache decodes ahead for, so that none of them is let go before its page.
constexpr std::size_t kMostAhead = 16;

/// On the scale of `EncodeJpeg`.
constexpr std::pair<PDFImageQuality, std::uint32_t> kJpegQualities[] = {
    {PDFImageQuality::kMaximum, 8},
    {PDFImageQuality::kHigh, 6},
    {PDFImageQuality::kMedium, 3},
    {PDFImageQuality::kLow, 1},
};

std::uint32_t JpegQualityFor(PDFImageQuality wanted) {
  for (const auto& [quality, level] : kJpegQualities) {
    if (quality == wanted) return level;
  }
  return 0;
}

}  // namespace

PdfImages::PdfImages(const IPDFExportPrefs& prefs)
    : pixelsPerPoint_(static_cast<double>(prefs.GetNumber(kPDFImageResolution)) / kPointsPerInch),
      jpegQuality_(JpegQualityFor(PDFImageQuality{prefs.GetNumber(kPDFImageQuality)})),
      replaced_(host::Service<ImageCache>().FollowPrefetches(
          [this](const LXFile& file, ImageSize needed) { return Follow(file, needed); })) {}

PdfImages::~PdfImages() { host::Service<ImageCache>().FollowPrefetches(std::move(replaced_)); }

template <class Prepare>
SurfacePtr& PdfImages::Find(const std::string& name, Prepare prepare) {
  onThisPage_.insert(onLastPage_.extract(name));
  const auto [entry, isNew] = onThisPage_.try_emplace(name);
  if (isNew) entry->second = prepare();
  return entry->second;
}

SurfacePtr PdfImages::Get(const LXFile& file, double width, double height) {
  const ImageSize needed{PixelsFor(width), PixelsFor(height)};
  return Find(PdfPictureName(file, needed), [&] { return MakeReady(file, needed); });
}

SurfacePtr PdfImages::MakeReady(const LXFile& file, ImageSize needed) {
  const std::string name = PdfPictureName(file, needed);
  // Also when a worker made it ready: the cache keeps the decoding for the thumbnails. A picture
  // that no worker has started on may be given to one now, which makes it ready as well.
  const auto decoded = [&] {
    makingReady_ = name;
    const ScopeExit made([&] { makingReady_.clear(); });
    return host::Service<ImageCache>().GetDecoded(file, needed);
  }();
  auto ahead = TakeAhead(name, file);
  if (!decoded) return nullptr;
  try {
    // A picture that the cache had some other decoding of is made from that, as it always was.
    if (ahead && ahead->get().decoded == decoded->surface) return ahead->get().picture;
  } catch (const std::future_error&) {
    // No worker took the job.
  }
  return PdfPictureOf(*decoded, needed, file.Canonical(), jpegQuality_,
                      [&] { return host::ReadFile(file, kMaxImageFileSize); });
}

PrefetchFollowUp PdfImages::Follow(const LXFile& file, ImageSize needed) {
  std::string name = PdfPictureName(file, needed);
  const auto same = [&](const Ahead& other) { return other.name == name; };
  if ((onThisPage_.contains(name) && name != makingReady_) || onLastPage_.contains(name) ||
      std::ranges::any_of(ahead_, same)) {
    return nullptr;
  }
  using Task = std::packaged_task<Prepared(std::string_view, const ImageReading&)>;
  auto task = std::make_shared<Task>([canonical = file.Canonical(), needed, quality = jpegQuality_](
                                         std::string_view bytes, const ImageReading& reading) {
    if (!reading.image) return Prepared{};
    const FileBytes fileBytes = [bytes] { return std::optional<std::string>(bytes); };
    return Prepared{reading.image->surface,
                    PdfPictureOf(*reading.image, needed, canonical, quality, fileBytes)};
  });
  ahead_.push_back({std::move(name), file.ModificationTime(), file.Size(), task->get_future()});
  if (ahead_.size() > kMostAhead) ahead_.pop_front();
  return [task](std::string_view bytes, const ImageReading& reading) { (*task)(bytes, reading); };
}

std::optional<std::shared_future<PdfImages::Prepared>> PdfImages::TakeAhead(const std::string& name,
                                                                            const LXFile& file) {
  const auto found =
      std::ranges::find_if(ahead_, [&](const Ahead& other) { return other.name == name; });
  if (found == ahead_.end()) return std::nullopt;
  const Ahead ahead = std::move(*found);
  ahead_.erase(found);
  if (ahead.modified != file.ModificationTime() || ahead.size != file.Size()) return std::nullopt;
  return ahead.prepared;
}

SurfacePtr PdfImages::GetGlyph(const std::string& name, cairo_surface_t* picture, double width,
                               double height) {
  const ImageSize size{
      std::min(PixelsFor(width * kGlyphSharpness), cairo_image_surface_get_width(picture)),
      std::min(PixelsFor(height * kGlyphSharpness), cairo_image_surface_get_height(picture))};
  const std::string stored = fmt::format("{}x{} {}", size.width, size.height, name);
  return Find(stored, [&] {
    // Averages the pixels that each one takes the place of.
    SurfacePtr surface = ScaleSurface(picture, size.width, size.height, CAIRO_FILTER_GOOD);
    RequireRoom(surface != nullptr);
    AttachMimeData(surface.get(), CAIRO_MIME_TYPE_UNIQUE_ID, stored);
    return surface;
  });
}

void PdfImages::TurnPage() { onLastPage_ = std::exchange(onThisPage_, {}); }

int PdfImages::PixelsFor(double points) const { return SurfaceSideFor(points * pixelsPerPoint_); }

}  // namespace headless
