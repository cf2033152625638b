#include "export/metadata.h"

#include "overlays/overlay_model.h"

namespace brod {
namespace {

struct MediaFlags {
  bool audio = false;
  bool video = false;
  bool slideshow = false;
};

void NoteMedia(const OverlayList& overlays, MediaFlags& found) {
  for (const OverlayPtr& overlay : overlays) {
    switch (overlay->GetType()) {
      case OverlayKind::kAudio:
        found.audio = true;
        break;
      case OverlayKind::kVideo:
        found.video = true;
        break;
      case OverlayKind::kSlideshow:
      case OverlayKind::kImagePan:
      case OverlayKind::kPanorama:
      case OverlayKind::kThreeSixty:
        found.slideshow = true;
        break;
      case OverlayKind::kContainer: {
        const auto& container = dynamic_cast<const ContainerOverlay&>(*overlay);
        found.slideshow |= container.states.size() > 1;
        NoteMedia(container.children, found);
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace

std::optional<WideString> Metadata::GetValue(WideView key) const {
  const auto found = values_.find(key);
  return found != values_.end() ? std::optional(found->second) : std::nullopt;
}

bool Metadata::GetBoolean(WideView key) const { return GetText(key) == u"true"; }

void Metadata::SetValue(WideView key, WideView value) { values_[WideString(key)] = value; }

void Metadata::SetBoolean(WideView key, bool flag) { SetValue(key, flag ? u"true" : u"false"); }

bool Metadata::IsHiddenFromTOC() const {
  return values_.contains(metadata_key::kHideFromTOC) ? GetBoolean(metadata_key::kHideFromTOC)
                                                      : IsAdvertisement();
}

void DeriveMediaFlags(Metadata& metadata, const OverlayList& overlays) {
  MediaFlags flags{metadata.HasAudio(), metadata.HasVideo(), metadata.HasSlideshow()};
  NoteMedia(overlays, flags);
  metadata.SetBoolean(metadata_key::kHasAudio, flags.audio);
  metadata.SetBoolean(metadata_key::kHasVideo, flags.video);
  metadata.SetBoolean(metadata_key::kHasSlideshow, flags.slideshow);
}

}  // namespace brod
