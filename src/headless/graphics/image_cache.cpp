#include "headless/graphics/image_cache.h"

#include <fmt/core.h>

#include <algorithm>
#include <utility>

#include "headless/files/file_stream.h"
#include "headless/graphics/image_export.h"
#include "host/alerts.h"
#include "host/error_utils.h"
#include "host/file_system.h"
#include "host/scope.h"
#include "host/stream.h"

namespace headless {
namespace {

/// Keeps the search short when the images are tiny.
constexpr std::size_t kMaxEntries = 256;
/// Decodings that nobody has asked for yet. More than the painter looks ahead for, at both sizes
/// that a page's thumbnails ask for: with fewer, each size would push out the other's.
constexpr std::size_t kMostPrefetched = 32;
/// What the calling thread reads of a picture that a worker is to decode, to learn what it needs
/// ready: the markers before a JPEG's frame, profiles and previews included, mostly fit in it.
constexpr std::size_t kHeaderBytes = std::size_t{64} * 1024;

std::size_t BytesOf(const DecodedImage& image) {
  return sizeof(std::uint32_t) * image.Size().width * image.Size().height;
}

bool Suffices(const DecodedImage& image, ImageSize needed) {
  return image.Size().width >= std::min(needed.width, image.fullSize.width) &&
         image.Size().height >= std::min(needed.height, image.fullSize.height);
}

int HalvedToward(int side, int needed) { return side > 2 * needed ? (side + 1) / 2 : side; }

ImageSize HalvedToward(ImageSize size, ImageSize needed) {
  return {HalvedToward(size.width, needed.width), HalvedToward(size.height, needed.height)};
}

/// The size that `ReduceToward` gives, when it does not run out of memory.
ImageSize ReducedSize(ImageSize size, ImageSize needed) {
  for (ImageSize half = HalvedToward(size, needed); half != size;
       half = HalvedToward(size, needed)) {
    size = half;
  }
  return size;
}

/// `image` for drawing at `needed` later, made smaller by a worker with room now, or else by the
/// playback that first needs it.
std::shared_ptr<LaterPicture> ReduceLater(const DecodedImage& image, ImageSize needed) {
  const ImageSize size = ReducedSize(image.Size(), needed);
  const cairo_content_t content = cairo_surface_get_content(image.surface.get());
  auto reduce = [image, needed] { return ReduceToward(image, needed).surface; };
  auto picture =
      std::make_shared<LaterPicture>(size.width, size.height, content, std::move(reduce));
  if (WorkPool* pool = host::Service<ImageExport>().Pool()) {
    pool->TrySubmitAhead([picture] { picture->Pixels(); });
  }
  return picture;
}

/// Decodes, at `needed`, a file of which `bytes` were read from `stream`, which reads the rest.
/// Nothing when the rest cannot be read: the drawing reads it again, and tells why.
std::optional<ImageReading> DecodeOpened(std::shared_ptr<FileStream> stream, std::string bytes,
                                         ImageSize needed, const PrefetchFollowUp& then) {
  std::optional<std::string> rest = ReadRest(*stream, kMaxImageFileSize - bytes.size());
  stream.reset();
  if (!rest) return std::nullopt;
  bytes += *rest;
  rest.reset();
  std::optional<ImageReading> reading = DecodeImageBytes(bytes, needed);
  if (!then) return reading;
  // Reduced here, the caller's own reduction finds nothing left to do. The caller gets the
  // decoding once this worker is done with it, so no surface is in two threads' hands.
  if (reading->image) reading->image = ReduceToward(std::move(*reading->image), needed);
  then(bytes, *reading);
  return reading;
}

}  // namespace

/// At half the size, the bilinear filter is the plain average of neighbouring pixels.
DecodedImage ReduceToward(DecodedImage image, ImageSize needed) {
  for (;;) {
    const ImageSize half = HalvedToward(image.Size(), needed);
    if (half == image.Size()) return image;
    auto reduced =
        ScaleSurface(image.surface.get(), half.width, half.height, CAIRO_FILTER_BILINEAR);
    if (!reduced) return image;
    image.surface = std::move(reduced);
  }
}

SurfacePtr ImageCache::Get(const LXFile& file, ImageSize needed) {
  const std::optional<DecodedImage> image = GetDecoded(file, needed);
  return image ? image->surface : nullptr;
}

std::optional<DecodedImage> ImageCache::GetDecoded(const LXFile& file, ImageSize needed) {
  const FileVersion version{file, file.ModificationTime(), file.Size()};
  const auto [image, fresh] = GetSufficient(version, needed);
  if (!image) return std::nullopt;
  // Only what is drawn is kept: what follows a page asks for smaller sizes, not for larger ones.
  DecodedImage reduced = ReduceToward(*image, needed);
  if (fresh || reduced.surface != image->surface) Add(version, reduced);
  return reduced;
}

std::shared_ptr<LaterPicture> ImageCache::GetLater(const LXFile& file, ImageSize needed) {
  const FileVersion version{file, file.ModificationTime(), file.Size()};
  auto [image, fresh] = GetSufficient(version, needed);
  if (!image) return nullptr;
  // What is made smaller later is not kept, so a new decoding is kept as it is.
  if (fresh) Add(version, *image);
  if (ReducedSize(image->Size(), needed) == image->Size()) {
    return std::make_shared<LaterPicture>(image->surface);
  }
  if (const auto foresee = std::exchange(beforeReducing_, nullptr)) foresee(needed);
  if (auto reduced = TakeReduction(version, needed, image->surface)) return reduced;
  return ReduceLater(*image, needed);
}

void ImageCache::Foresee(const LXFile& file, ImageSize needed) {
  if (!host::Service<ImageExport>().Pool()) return;
  const FileVersion version{file, file.ModificationTime(), file.Size()};
  if (const DecodedImage* kept = PeekSmallest(version, needed)) {
    ReduceAhead(version, *kept, needed);
    return;
  }
  const std::pair<FileVersion, ImageSize> foreseen{version, needed};
  if (std::ranges::count(foreseen_, foreseen) > 0) return;
  foreseen_.push_back(foreseen);
  if (foreseen_.size() > kMostPrefetched) foreseen_.pop_front();
}

const DecodedImage* ImageCache::PeekSmallest(const FileVersion& version, ImageSize needed) const {
  const DecodedImage* best = nullptr;
  for (const Entry& entry : entries_) {
    if (entry.version == version && Suffices(entry.image, needed) &&
        (!best || BytesOf(entry.image) < BytesOf(*best))) {
      best = &entry.image;
    }
  }
  return best;
}

void ImageCache::ReduceAhead(const FileVersion& version, const DecodedImage& image,
                             ImageSize needed) {
  if (ReducedSize(image.Size(), needed) == image.Size()) return;
  const auto same = [&](const Reduction& other) {
    return other.version == version && other.needed == needed && other.from == image.surface;
  };
  if (std::ranges::any_of(reductions_, same)) return;
  reductions_.push_back({version, needed, image.surface, ReduceLater(image, needed)});
  if (reductions_.size() > kMostPrefetched) reductions_.pop_front();
}

std::shared_ptr<LaterPicture> ImageCache::TakeReduction(const FileVersion& version,
                                                        ImageSize needed, const SurfacePtr& from) {
  const auto found = std::ranges::find_if(reductions_, [&](const Reduction& other) {
    return other.version == version && other.needed == needed && other.from == from;
  });
  if (found == reductions_.end()) return nullptr;
  std::shared_ptr<LaterPicture> picture = std::move(found->picture);
  reductions_.erase(found);
  ++reducedAheadCount_;
  return picture;
}

ImageCache::Sufficient ImageCache::GetSufficient(const FileVersion& version, ImageSize needed) {
  std::optional<DecodedImage> image = FindSmallest(version, needed);
  if (image) return {std::move(image), false};
  if (std::ranges::count(unreadable_, version) > 0) return {};
  if (const auto prepare = std::exchange(beforeDecoding_, nullptr)) prepare(needed);
  ImageReading reading = Decode(version, needed);
  ++decodeCount_;
  if (!reading.problem.empty() && version.file.Exists()) {
    CAlert::NoticeAlert(
        FromUtf8(fmt::format("{}: {}", ToUtf8(version.file.Name()), reading.problem)));
  }
  if (!reading.image) {
    unreadable_.push_back(version);
    return {};
  }
  return {std::move(reading.image), true};
}

void ImageCache::Prefetch(const LXFile& file, ImageSize needed) {
  const FileVersion version{file, file.ModificationTime(), file.Size()};
  if (std::ranges::any_of(entries_, [&](const Entry& entry) {
        return entry.version == version && Suffices(entry.image, needed);
      })) {
    return;
  }
  StartDecoding(version, needed);
}

bool ImageCache::StartDecoding(const FileVersion& version, ImageSize needed) {
  WorkPool* pool = host::Service<ImageExport>().Pool();
  if (!pool) return false;
  const auto same = [&](const Prefetched& other) {
    return other.version == version && other.needed == needed;
  };
  if (std::ranges::any_of(prefetched_, same) || std::ranges::count(unreadable_, version) > 0 ||
      version.size.value_or(0) > kMaxImageFileSize) {
    return false;
  }
  // Bytes that no worker could take now would be read for nothing, and read again to draw.
  if (!pool->HasRoomAhead()) return false;
  std::shared_ptr<FileStream> stream;
  std::string bytes(kHeaderBytes, '\0');
  {
    // A file that cannot be read now is the drawing's to report, if it comes to that.
    const ErrorUtils::QuestionScope question;
    // Opened here, so that the run knows it for one of its inputs; the worker reads the rest.
    std::unique_ptr<ITWStream> opened = host::Files().OpenRead(version.file);
    auto* fileStream = dynamic_cast<FileStream*>(opened.get());
    if (!fileStream) return false;
    bytes.resize(fileStream->Read(bytes));
    if (fileStream->Failed() || !PrepareToDecodeElsewhere(bytes, pool)) return false;
    stream = fileStream->HandOver();
    if (!stream) return false;
  }

  auto decoding = std::make_shared<std::packaged_task<std::optional<ImageReading>()>>(
      [stream = std::move(stream), bytes = std::move(bytes), needed,
       then = follower_ ? follower_(version.file, needed) : nullptr]() mutable {
        // The task lives on in its future until a page takes the decoding, so what it was given
        // goes with the call: a photograph's bytes, and the open file.
        return DecodeOpened(std::exchange(stream, nullptr), std::move(bytes), needed,
                            std::exchange(then, nullptr));
      });
  std::shared_future<std::optional<ImageReading>> reading = decoding->get_future().share();
  // The room is still there, unless the helpers of a first CMYK picture's ink table have yet to
  // give it back.
  if (!pool->TrySubmitAhead([decoding] { (*decoding)(); })) return false;
  prefetched_.push_back({version, needed, std::move(reading)});
  if (prefetched_.size() > kMostPrefetched) prefetched_.pop_front();
  return true;
}

ImageReading ImageCache::Decode(const FileVersion& version, ImageSize needed) {
  const auto same = [&](const Prefetched& other) {
    return other.version == version && other.needed == needed;
  };
  auto found = std::ranges::find_if(prefetched_, same);
  // With work of its own to do meanwhile, the caller has a worker decode it all the same.
  if (found == prefetched_.end() && whileWaiting_ && StartDecoding(version, needed)) {
    found = std::prev(prefetched_.end());
  }
  if (found == prefetched_.end()) {
    return DecodeImageFile(version.file, needed, host::Service<ImageExport>().Pool());
  }
  const std::shared_future<std::optional<ImageReading>> reading = found->reading;
  prefetched_.erase(found);
  if (whileWaiting_) {
    // Put aside meanwhile, so that a picture which that work asks for is only waited for.
    const std::function<bool()> step = std::exchange(whileWaiting_, nullptr);
    const ScopeExit putBack([&] { whileWaiting_ = step; });
    while (reading.wait_for(std::chrono::seconds(0)) != std::future_status::ready && step()) {
    }
  }
  // It rethrows what the decoding threw, as the caller's own decoding would have.
  if (std::optional<ImageReading> read = reading.get()) return std::move(*read);
  return DecodeImageFile(version.file, needed, host::Service<ImageExport>().Pool());
}

std::optional<DecodedImage> ImageCache::FindSmallest(const FileVersion& version, ImageSize needed) {
  auto best = entries_.end();
  for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
    if (entry->version == version && Suffices(entry->image, needed) &&
        (best == entries_.end() || BytesOf(entry->image) < BytesOf(best->image))) {
      best = entry;
    }
  }
  if (best == entries_.end()) return std::nullopt;
  entries_.splice(entries_.begin(), entries_, best);
  return best->image;
}

void ImageCache::Add(const FileVersion& version, const DecodedImage& image) {
  entries_.push_front({version, image});
  bytes_ += BytesOf(image);
  WorkPool* pool = host::Service<ImageExport>().Pool();
  std::erase_if(foreseen_, [&](const std::pair<FileVersion, ImageSize>& foreseen) {
    const auto& [other, needed] = foreseen;
    if (other != version || PeekSmallest(version, needed) != &entries_.front().image) return false;
    ReduceAhead(version, entries_.front().image, needed);
    return true;
  });
  while (entries_.size() > kMaxEntries || (bytes_ > kCapacity && entries_.size() > 1)) {
    bytes_ -= BytesOf(entries_.back().image);
    // Giving a large picture's memory back takes a while, which a worker with room spends.
    if (pool) pool->TrySubmitAhead([picture = std::move(entries_.back().image.surface)] {});
    entries_.pop_back();
  }
}

}  // namespace headless
