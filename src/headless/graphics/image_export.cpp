/*
 * Exports raster images as PNG or JPEG and turns RGB images of few colours into indexed ones. An
 * export first offers its encoder to `Defer`, which copies the source, takes over the file and
 * queues the job; where it declines, the same encoder runs on the caller's thread. A deferred job
 * writes both to the file and to a `PendingFile` shared with readers, and leaves its result there.
 * `FinishWork` collects those results, so a deferred export that returned true can still turn out
 * to have failed.
 */
#include "headless/graphics/image_export.h"

#include <algorithm>
#include <cerrno>
#include <unordered_map>

#include "headless/files/file_stream.h"
#include "headless/files/file_system.h"
#include "headless/graphics/image_encoders.h"
#include "headless/graphics/raster_image.h"
#include "headless/graphics/raster_source.h"
#include "host/error_utils.h"

namespace headless {
namespace {

// As many as one-byte indexes can tell apart, 0 to 255.
constexpr std::size_t kMaxPaletteEntries = 256;
constexpr std::size_t kRgbSize = 3;

/// Numbers RGB colours as they come.
class PaletteBuilder {
 public:
  /// False when the row has a colour for which there is no room.
  bool IndexRow(std::span<const std::uint8_t> colors, std::uint8_t* indexes) {
    std::uint32_t previous = 0;  // No packed pixel is 0.
    std::uint8_t index = 0;
    const std::uint8_t* end = colors.data() + colors.size();
    // The size must be a multiple of three, as the loop stops on meeting `end` exactly. Red, red,
    // blue, red gives the indexes 0, 0, 1, 0 and a table of six bytes; the second red needs no
    // lookup.
    for (const std::uint8_t* color = colors.data(); color != end; color += kRgbSize) {
      const std::uint32_t packed = PackPixel(color[0], color[1], color[2]);
      if (packed != previous) {
        // The count before insertion is the new colour's number. For a 257th colour it would wrap
        // from 256 to 0, but the next line gives up before that index is used.
        const auto [entry, isNew] = indexes_.try_emplace(packed, indexes_.size());
        if (indexes_.size() > kMaxPaletteEntries) return false;
        if (isNew) table_.bytes.insert(table_.bytes.end(), color, color + kRgbSize);
        previous = packed;
        index = entry->second;
      }
      *indexes++ = index;
    }
    return true;
  }

  const IndexedTable& Table() const { return table_; }

 private:
  std::unordered_map<std::uint32_t, std::uint8_t> indexes_;
  IndexedTable table_{.entrySize = kRgbSize};
};

/// Writes to a file that a worker has taken over, and keeps each byte for those who read the file
/// meanwhile.
class PendingWriteStream final : public ITWStream {
 public:
  PendingWriteStream(FileStream& file, PendingFile& pending) : file_(file), pending_(pending) {}

  bool IsWriting() const override { return true; }
  std::size_t Read(std::span<char> /*buffer*/) override { return 0; }
  bool Write(std::string_view bytes) override {
    // A file that would not begin as promised fails, before its readers see any of the rest.
    return !pending_.IsAborted() && pending_.Append(bytes) && file_.Write(bytes);
  }
  std::uint64_t Position() const override { return file_.Position(); }
  // Bytes once appended may already have been read by others, so nothing can be rewritten: an
  // encoder has to write from start to end.
  bool Seek(std::uint64_t /*position*/) override { return false; }
  std::optional<std::uint64_t> Size() const override { return file_.Size(); }
  bool Failed() const override { return file_.Failed(); }
  bool Close() override { return file_.Close(); }
  LXFile File() const override { return file_.File(); }

 private:
  FileStream& file_;
  PendingFile& pending_;
};

/// Why a worker's file failed: the system's reason, or else what stands for one.
int ReasonOfFailure(const FileStream& file, const PendingFile& pending) {
  // The result is not 0 even when the encoder failed without a system error, because `Defer`
  // passes 0 to `Finish` for a file that is whole.
  if (pending.IsAborted()) return ECANCELED;
  return file.Reason() != 0 ? file.Reason() : EIO;
}

}  // namespace

void ImageExport::SetWorkers(unsigned count) {
  // Queued encoders may hold a bare pointer to the pool, so they must end before it is destroyed.
  FinishWork();
  pool_.reset();
  // A count of 0 becomes 1, which leaves the pool null and so makes `Defer` decline.
  workers_ = std::clamp(count, 1U, kMostWorkers);
  if (workers_ > 1) pool_ = std::make_unique<WorkPool>(workers_);
}

bool ImageExport::FinishWork() {
  auto& files = host::Service<FileSystem>();
  const auto failed = files.Pending().FinishAll();
  if (!failed) return true;
  const auto& [file, reason] = *failed;
  // Through the file layer, which lets nothing go that the run read.
  files.Remove(file);
  ErrorUtils::NoteSystemReason(file, reason);
  return false;
}

bool ImageExport::Defer(IRasterSource& source, ITWStream& stream,
                        const std::function<std::string()>& start, Encoder encode) {
  auto* file = pool_ ? dynamic_cast<FileStream*>(&stream) : nullptr;
  // What `start` gives is the beginning of a file, so a stream that already holds something is
  // left to the caller.
  if (!file || file->Position() != 0) return false;
  // The copy comes before the handover: if it cannot be made, the caller still has its file and
  // can encode into it.
  InterfacePtr<IRasterSource> own = CopyRasterSource(source);
  std::shared_ptr<FileStream> writer = own ? file->HandOver() : nullptr;
  if (!writer) return false;

  // `start` is called here, on the caller's thread, and the file is listed as pending before its
  // job can run.
  const auto pending = std::make_shared<PendingFile>(writer->File(), start(), writer->Identity());
  host::Service<FileSystem>().Pending().Add(pending);
  // The raster source has a count of references of its own, which only the worker may touch now.
  pool_->Submit([pending, writer, own = std::move(own), encode = std::move(encode)] {
    PendingWriteStream output(*writer, *pending);
    bool encoded = false;
    try {
      encoded = encode(*own, output);
    } catch (...) {
      // A colour conversion that cannot be made fails the file, as it would fail the caller.
    }
    // Closed even when encoding failed, and before `Finish`, so that a file reported whole has
    // also been closed without error.
    const bool closed = writer->Close();
    pending->Finish(encoded && closed ? 0 : ReasonOfFailure(*writer, *pending));
  });
  return true;
}

ImagePtr ImageExport::ReduceToPalette(const PlexoImage& image) {
  if (image.ColorSpace().family != ColorFamily::kRgb || image.ColorSpace().hasAlpha ||
      image.IsSmooth()) {
    return nullptr;
  }
  const auto space = std::make_shared<PlexoColorSpace>(
      PlexoColorSpace{.family = ColorFamily::kIndexed, .base = image.Format().colorSpace});
  ImagePtr indexed = RasterImage::Create(image.Width(), image.Height(), {space});
  if (!indexed) return nullptr;

  PaletteBuilder palette;
  for (std::uint32_t y = 0; y < image.Height(); ++y) {
    // The first row with a colour too many abandons the half-filled image.
    if (!palette.IndexRow(image.Row(y), indexed->Row(y).data())) return nullptr;
  }
  // The image was created with a pointer to this same space, so the table can be filled in once
  // all colours are known.
  space->table = palette.Table();
  return indexed;
}

bool ImageExport::CanKeepPalette(const PlexoImage& image) const {
  const PlexoColorSpace& space = image.ColorSpace();
  return space.family == ColorFamily::kIndexed && !space.hasAlpha &&
         space.table.EntryCount() <= kMaxPaletteEntries;
}

std::optional<ColorMode> ImageExport::GetColorMode(ColorFamily family) const {
  switch (family) {
    case ColorFamily::kGray:
      return ColorMode::kGray;
    case ColorFamily::kRgb:
      return ColorMode::kRgb;
    case ColorFamily::kCmyk:
      return ColorMode::kCmyk;
    case ColorFamily::kLab:
      return ColorMode::kLab;
    default:
      return std::nullopt;
  }
}

InterfacePtr<IRasterSource> ImageExport::NewSource(std::shared_ptr<const PlexoImage> image,
                                                   const ImageDescription& from,
                                                   const ImageDescription& to) {
  return NewRasterSource(std::move(image), from, to);
}

bool ImageExport::ExportPng(IRasterSource& source, const ImageDescription& image,
                            const PngSettings& settings, ITWStream& stream) {
  // Captured by value, since a worker may run this after the export has returned; `start` below
  // may capture by reference because `Defer` calls it before returning. `LacksPixels` is asked
  // after encoding, of the source that was really read, which on a worker is the copy.
  const auto encode = [image, settings, helpers = pool_.get()](IRasterSource& from, ITWStream& to) {
    return EncodePng(from, image, settings, to, helpers) && !LacksPixels(from);
  };
  const auto start = [&] { return PngFileStart(image, settings); };
  return Defer(source, stream, start, encode) || encode(source, stream);
}

std::vector<std::uint32_t> ImageExport::DistinctPngLevels(IRasterSource& source,
                                                          const ImageDescription& image,
                                                          std::uint32_t filterMask) {
  // The qualifier reaches the free function, which this member's name hides.
  return headless::DistinctPngLevels(source, image.attributes, filterMask);
}

bool ImageExport::ExportJpeg(IRasterSource& source, const ImageDescription& image,
                             std::uint32_t quality, ITWStream& stream) {
  const auto encode = [image, quality](IRasterSource& from, ITWStream& to) {
    return EncodeJpeg(from, image, quality, to) && !LacksPixels(from);
  };
  const auto start = [&] { return JpegFileStart(image, quality); };
  return Defer(source, stream, start, encode) || encode(source, stream);
}

bool ImageExport::WriteImage(std::shared_ptr<const PlexoImage> image, ITWStream& stream) {
  const PixelFormat format = image->Format();
  const PlexoColorSpace& space = *format.colorSpace;
  // This must come before `GetColorMode` is dereferenced below, which has no value for some other
  // families, such as indexed.
  if (space.family != ColorFamily::kGray && space.family != ColorFamily::kRgb) return false;

  const ImageDescription to{
      {.width = image->Width(),
       .height = image->Height(),
       .bitsPerComponent = kBitsPerByte,
       .colorMode = *GetColorMode(space.family),
       .components = static_cast<std::uint32_t>(space.NumComponents())},
      space.profile ? NewCalColorSpace(space.profile) : NewBaseColorSpace(space.family)};
  // Source and target differ in depth and alpha kind alone, so a 16-bit RGB image is written with
  // 8 bits a component in its own colours.
  ImageDescription from = to;
  from.attributes.bitsPerComponent = format.bitsPerComponent;
  if (space.hasAlpha) from.attributes.alphaKind = AlphaKindOf(format);

  // `image` is given away here; `space` stays valid because `format` is a copy that shares
  // ownership of it.
  const auto source = NewRasterSource(std::move(image), from, to);
  return source && EncodePng(*source, to, {.alpha = space.hasAlpha}, stream);
}

}  // namespace headless
