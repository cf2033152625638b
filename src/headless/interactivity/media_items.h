#pragma once

#include <map>
#include <string>

#include "host/media.h"

namespace headless {

/// Answers for movies, sounds and HTML items, and plays the media store, which is empty until a
/// test fills it.
class MediaItems final : public CTWUnknown<IMedia> {
 public:
  struct StoredMedia {
    WideString name;
    std::string bytes;
  };

  using CTWUnknown::CTWUnknown;

  void Store(WideString uri, StoredMedia media) { store_[std::move(uri)] = std::move(media); }
  /// How often the store has been asked to write something.
  int Deliveries() const { return deliveries_; }

  std::optional<MediaItem> GetMedia(UIDRef item) const override;
  std::optional<HtmlItem> GetHtml(UIDRef item) const override;
  ErrorCode SetPlaysOnPageLoad(UIDRef item, bool plays) override;
  UIDRef GetMediaFrame(UIDRef media) const override;
  UIDRef GetMediaInFrame(UIDRef frame) const override;
  std::optional<WideString> GetStoredName(WideView uri) const override;
  ErrorCode WriteStoredMedia(WideView uri, const LXFile& file) override;

 private:
  std::map<WideString, StoredMedia, std::less<>> store_;
  int deliveries_ = 0;
};

}  // namespace headless
