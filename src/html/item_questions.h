#pragma once

// What the handlers and the extensions ask about page items.

#include <optional>

#include "host/interactivity.h"
#include "shared/overlay_kind.h"

namespace brod {

struct StateTarget {
  UIDRef object;
  /// Nothing for the next or the previous state.
  std::optional<StateIndex> state;
};

enum class StateChanges { kGoToState, kAny };

/// Where the button leads, if all that it does is to change a multi-state object when released.
std::optional<StateTarget> GetGoToStateTarget(UIDRef button, StateChanges accepted);

/// In seconds. Nothing when the object's states do not fade into each other.
std::optional<double> ReadCrossFadeDelay(UIDRef object);

/// A movie or sound that an HTML article can play.
struct SupportedMedia {
  UIDRef item;
  /// `kAudio` or `kVideo`.
  OverlayKind kind = OverlayKind::kNone;
};

/// The item itself, or else the first one in it.
std::optional<SupportedMedia> FindSupportedMediaItem(UIDRef item);
/// The frame of a movie or sound; any other item is its own owner.
UIDRef GetMediaItemOwner(UIDRef item);

/// What an HTML article holds that its metadata tells of.
struct HtmlArticleMedia {
  bool audio = false;
  bool video = false;
  /// Pictures that change in place: a multi-state object of more than one state that a button
  /// changes or that plays by itself, or an image sequence, which is an overlay only
  /// `withOverlays`. The other formats count the same.
  bool slideshow = false;
};

/// Of the items on `pages` and within them: the movies and sounds that an HTML article can play.
HtmlArticleMedia FindHtmlArticleMedia(const UIDList& pages, bool withOverlays);

/// How a warning names a page.
struct PageLabel {
  WideString layoutName;
  /// Within the layout, from 1.
  std::uint32_t number = 0;
};

/// Of the page that the item is on.
PageLabel GetItemPageLabel(UIDRef item);

/// What follows a page's number in a warning: nothing when its layout has no name.
WideString DescribeLayout(WideView layoutName);

}  // namespace brod
