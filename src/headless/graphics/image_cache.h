#pragma once

#include <functional>
#include <future>
#include <list>
#include <vector>

#include "headless/graphics/image_decoders.h"
#include "headless/workers/later_picture.h"
#include "host/session.h"

namespace headless {

/// What a worker does with a prefetched image, after decoding it: `bytes` are the file's, and
/// `reading` is already reduced as `ReduceToward` does. It runs once, or not at all when the job is
/// never given to a worker, and must not throw.
using PrefetchFollowUp = std::function<void(std::string_view bytes, const ImageReading& reading)>;
/// Asked on the caller's thread what should follow the decoding of `file` at `needed`; null for
/// nothing.
using PrefetchFollower = std::function<PrefetchFollowUp(const LXFile& file, ImageSize needed)>;

/// `image` halved, each time as a bilinear filter does, as long as a side is more than twice
/// `needed`: what `ImageCache::GetDecoded` gives of it.
DecodedImage ReduceToward(DecodedImage image, ImageSize needed);

/// Keeps the placed images that were drawn last, so that a page's thumbnail need not decode them
/// again, and which files could not be read. A file that has changed is read anew. A file that can
/// be read only in part, or not at all, is told of as a notice (`IAlerts::ShowNotice`) that names
/// it and says why; one that is missing is not, for opening its document has said so.
class ImageCache final : public CTWUnknown<ITWUnknown> {
 public:
  static constexpr InterfaceID kIID{0x40210};
  /// In bytes; only the latest image may exceed it. Images that cover a page of 1536 x 2048 fit.
  static constexpr std::size_t kCapacity = std::size_t{64} << 20;

  using CTWUnknown::CTWUnknown;

  /// The image for drawing at `needed` pixels: along each side at least that size, or its own, and
  /// at most twice that, so that a bilinear filter will do. Null when it cannot be decoded. Turned
  /// and converted to sRGB, as `DecodeImageFile` gives it.
  SurfacePtr Get(const LXFile& file, ImageSize needed);
  /// The same, with what is known of its file.
  std::optional<DecodedImage> GetDecoded(const LXFile& file, ImageSize needed);
  /// What `Get` gives, for a drawing that is played back later: a kept copy that must be made
  /// smaller is made so on a worker that has room now, or else when a playback first needs its
  /// pixels. Null when it cannot be decoded.
  std::shared_ptr<LaterPicture> GetLater(const LXFile& file, ImageSize needed);

  /// Has `file` read and decoded for drawing at `needed` on a worker, when the image export has
  /// workers with room, so that a `Get` of the same that misses the kept copies takes that instead
  /// of decoding. The file is opened here, through the host's file layer, which records it as
  /// read, and only its first markers are read here. What `Get` takes is what it would have
  /// decoded itself; a file that the worker could not read to the end it reads again.
  void Prefetch(const LXFile& file, ImageSize needed);
  /// Has the next `Get` that must decode call `prepare` first, with the size that it decodes for;
  /// null forgets it.
  void BeforeDecoding(std::function<void(ImageSize needed)> prepare) {
    beforeDecoding_ = std::move(prepare);
  }
  /// Has a worker with room make a kept decoding of `file` smaller for drawing at `needed`, as
  /// `GetLater` would, for a `GetLater` that is foreseen: now, or once such a decoding is kept.
  /// What is kept stays as it is, so what is drawn is the same with any number of workers.
  void Foresee(const LXFile& file, ImageSize needed);
  /// Has the next `GetLater` that must make a kept decoding smaller call `foresee` first, with the
  /// size that it is for; null forgets it.
  void BeforeReducing(std::function<void(ImageSize needed)> foresee) {
    beforeReducing_ = std::move(foresee);
  }

  /// Has a caller that waits for a worker's decoding call `step` meanwhile, again and again until
  /// the decoding is done or `step` says that nothing is left to do; with it, a picture that no
  /// worker has started on is given to one too. `step` does a little of the caller's own work,
  /// which it would otherwise do later; null forgets it.
  void WhileWaiting(std::function<bool()> step) { whileWaiting_ = std::move(step); }

  /// Has the worker of each `Prefetch` that goes ahead do what `follower` says after decoding, and
  /// gives back the follower that it replaces; null forgets it.
  PrefetchFollower FollowPrefetches(PrefetchFollower follower) {
    return std::exchange(follower_, std::move(follower));
  }

  int DecodeCount() const { return decodeCount_; }
  /// How many `GetLater` took a picture that was made smaller ahead.
  int ReducedAheadCount() const { return reducedAheadCount_; }
  std::size_t Bytes() const { return bytes_; }

 private:
  struct FileVersion {
    LXFile file;
    LXTime modified;
    std::optional<std::uint64_t> size;

    friend bool operator==(const FileVersion&, const FileVersion&) = default;
  };
  /// One size of one image.
  struct Entry {
    FileVersion version;
    DecodedImage image;
  };

  struct Prefetched {
    FileVersion version;
    ImageSize needed;
    /// Nothing when the worker could not read the file to the end.
    std::shared_future<std::optional<ImageReading>> reading;
  };

  /// A kept decoding made smaller on a worker for a foreseen `GetLater` at `needed`.
  struct Reduction {
    FileVersion version;
    ImageSize needed;
    /// What it stands for is `ReduceToward` of this decoding alone.
    SurfacePtr from;
    std::shared_ptr<LaterPicture> picture;
  };

  struct Sufficient {
    std::optional<DecodedImage> image;
    /// It is not kept yet.
    bool fresh = false;
  };
  /// A kept or new decoding of at least that size, which may be too large for drawing.
  Sufficient GetSufficient(const FileVersion& version, ImageSize needed);
  std::optional<DecodedImage> FindSmallest(const FileVersion& version, ImageSize needed);
  /// Has a worker with room read and decode that version for that size, and then do what
  /// `follower_` says; whether one took it.
  bool StartDecoding(const FileVersion& version, ImageSize needed);
  /// What a worker decoded of that version for that size, taken away; else what the caller does.
  ImageReading Decode(const FileVersion& version, ImageSize needed);
  void Add(const FileVersion& version, const DecodedImage& image);
  /// The decoding that `FindSmallest` finds, left where it is among the kept ones.
  const DecodedImage* PeekSmallest(const FileVersion& version, ImageSize needed) const;
  void ReduceAhead(const FileVersion& version, const DecodedImage& image, ImageSize needed);
  /// What was made ahead of `from` for drawing at `needed`, taken away; else null.
  std::shared_ptr<LaterPicture> TakeReduction(const FileVersion& version, ImageSize needed,
                                              const SurfacePtr& from);

  /// The one that was used last comes first.
  std::list<Entry> entries_;
  std::vector<FileVersion> unreadable_;
  std::list<Prefetched> prefetched_;
  std::list<Reduction> reductions_;
  /// What `Foresee` found no kept decoding for yet.
  std::list<std::pair<FileVersion, ImageSize>> foreseen_;
  std::function<void(ImageSize)> beforeDecoding_;
  std::function<void(ImageSize)> beforeReducing_;
  std::function<bool()> whileWaiting_;
  PrefetchFollower follower_;
  std::size_t bytes_ = 0;
  int decodeCount_ = 0;
  int reducedAheadCount_ = 0;
};

}  // namespace headless
