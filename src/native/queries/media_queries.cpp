/*
 * Decides from the host's media data whether a sound or movie can be played in a viewer. Types are
 * refused by name, so one that the tables do not know counts as playable.
 */
#include <algorithm>

#include "host/media.h"
#include "native/item_queries.h"

namespace brod {
namespace {

constexpr WideView kUnplayableSoundType = u"sunausound";
// Entries must be in lower case, since the name is lowered before it is compared.
constexpr WideView kUnplayableMovieTypes[] = {u"avi (video for window)", u"swf (shockwave flash)",
                                              u"flash video"};

// The host has one name for H.264 in any container, and the viewers play all of those but one.
constexpr WideView kH264MovieType = u"flash h264 video";
constexpr WideView kF4vExtension = u"f4v";
constexpr std::uint32_t kF4vTypeCode = 0x4634564C;

bool IsPlayableMovieType(const MediaLinkType& type) {
  const WideString name = ToLower(type.name);
  if (name == kH264MovieType) {
    // Either mark is enough to refuse the file: the extension or the type code.
    return !EqualsIgnoringCase(type.extension, kF4vExtension) && type.typeCode != kF4vTypeCode;
  }
  return std::ranges::count(kUnplayableMovieTypes, name) == 0;
}

}  // namespace

bool IsSupportedSound(UIDRef item) {
  const auto media = host::Media().GetMedia(item);
  return media && media->kind == MediaKind::kSound && media->linkType &&
         !EqualsIgnoringCase(media->linkType->name, kUnplayableSoundType);
}

bool IsSupportedMovie(UIDRef item) {
  const auto media = host::Media().GetMedia(item);
  if (!media || media->kind != MediaKind::kMovie) return false;
  // A movie without a link type passes if it has a URL. A sound always needs a link type.
  return media->linkType ? IsPlayableMovieType(*media->linkType) : !media->url.empty();
}

}  // namespace brod
