#pragma once

#include <memory>

#include "headless/workers/kept_fonts.h"
#include "headless/workers/work_pool.h"
#include "host/image_export.h"

namespace headless {

/// With more than one worker, a PNG or JPEG for a file of the host's is encoded and written on a
/// worker, while the caller goes on: the file is one of `FileSystem::Pending` until it is whole.
/// With one, the caller's thread does it all.
class ImageExport final : public CTWUnknown<IImageExport> {
 public:
  using CTWUnknown::CTWUnknown;

  /// Finishes what the workers have, first. At most `kMostWorkers`.
  void SetWorkers(unsigned count);
  unsigned Workers() const { return workers_; }
  /// Null with one worker, the caller's thread.
  WorkPool* Pool() const { return pool_.get(); }
  /// The fonts of every recording that some thread may play back, whatever the workers are now:
  /// kept until the last worker has ended.
  KeptFonts& Fonts() { return fonts_; }
  /// Waits until every file that workers write is whole. A file that failed is removed, the host
  /// is told why, and the answer is false.
  bool FinishWork();

  ImagePtr ReduceToPalette(const PlexoImage& image) override;
  bool CanKeepPalette(const PlexoImage& image) const override;
  std::optional<ColorMode> GetColorMode(ColorFamily family) const override;
  InterfacePtr<IRasterSource> NewSource(std::shared_ptr<const PlexoImage> image,
                                        const ImageDescription& from,
                                        const ImageDescription& to) override;
  bool ExportPng(IRasterSource& source, const ImageDescription& image, const PngSettings& settings,
                 ITWStream& stream) override;
  std::vector<std::uint32_t> DistinctPngLevels(IRasterSource& source, const ImageDescription& image,
                                               std::uint32_t filterMask) override;
  bool ExportJpeg(IRasterSource& source, const ImageDescription& image, std::uint32_t quality,
                  ITWStream& stream) override;
  bool WriteImage(std::shared_ptr<const PlexoImage> image, ITWStream& stream) override;

 private:
  using Encoder = std::function<bool(IRasterSource&, ITWStream&)>;
  /// Hands the encoding to a worker, when there are workers and `stream` is a file's. Those who
  /// read the file meanwhile have what `start` gives, what the encoder is sure to write first, at
  /// once: telling the kind and size of a page image waits for no drawing. False when the caller
  /// must encode.
  bool Defer(IRasterSource& source, ITWStream& stream, const std::function<std::string()>& start,
             Encoder encode);

  unsigned workers_ = 1;
  /// Outlives the pool's threads.
  KeptFonts fonts_;
  std::unique_ptr<WorkPool> pool_;
};

}  // namespace headless
