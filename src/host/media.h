#pragma once

#include <cstdint>
#include <optional>

#include "host/document.h"

enum class MediaKind { kMovie, kSound };

/// What the host knows of the file that a movie or sound is linked to.
struct MediaLinkType {
  /// The host's name for the format, such as "Flash H264 Video".
  WideString name;
  /// Without the point.
  WideString extension;
  /// Four characters; 0 where the file system keeps no such code.
  std::uint32_t typeCode = 0;
};

/// A movie or a sound. It has a link or a URL, or neither.
struct MediaItem {
  MediaKind kind = MediaKind::kMovie;
  /// Where it is streamed from.
  WideString url;
  /// Nothing when it is not linked. `host::Links()` says where the link leads.
  std::optional<MediaLinkType> linkType;
  bool playsOnPageLoad = false;
  /// In seconds.
  double pageLoadDelay = 0;
};

/// An item that holds either HTML code or a package of web content.
struct HtmlItem {
  WideString code;
  /// The start page's path in the package, as the document gives it. The package is its link.
  WideString startFile;
};

/// Movies, sounds and HTML items. Each is the only child of a frame.
class IMedia : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x14007};

  /// Nothing for any other item.
  virtual std::optional<MediaItem> GetMedia(UIDRef item) const = 0;
  virtual std::optional<HtmlItem> GetHtml(UIDRef item) const = 0;
  bool IsMovieOrSound(UIDRef item) const { return GetMedia(item).has_value(); }
  bool IsHtmlItem(UIDRef item) const { return GetHtml(item).has_value(); }

  /// An undoable change to a movie or sound; it fails for any other item.
  virtual ErrorCode SetPlaysOnPageLoad(UIDRef item, bool plays) = 0;

  /// The frame of a movie or sound, and the movie or sound of a frame; else the null reference.
  virtual UIDRef GetMediaFrame(UIDRef media) const = 0;
  virtual UIDRef GetMediaInFrame(UIDRef frame) const = 0;

  /// The file name that a media store keeps for `uri`; nothing when no store can deliver it. The
  /// name comes from outside and may hold anything.
  virtual std::optional<WideString> GetStoredName(WideView uri) const = 0;
  /// Has the store write what it keeps for `uri` into `file`.
  virtual ErrorCode WriteStoredMedia(WideView uri, const LXFile& file) = 0;
};

namespace host {

inline IMedia& Media() { return Service<IMedia>(); }

}  // namespace host
