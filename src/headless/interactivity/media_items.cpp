/*
 * Answers what media or HTML an item holds, links media with its frame in both directions, and
 * serves files from an in-memory store keyed by URI. GetMedia uses the store as well, to learn the
 * file type of stored media.
 */
#include "headless/interactivity/media_items.h"

#include "headless/document/command_processor.h"
#include "headless/document/model.h"
#include "host/file_system.h"

namespace headless {
namespace {

constexpr std::pair<WideView, WideView> kTypeNamesByExtension[] = {
    {u"mp4", u"Flash H264 Video"},
    {u"m4v", u"Flash H264 Video"},
    {u"f4v", u"Flash H264 Video"},
    {u"flv", u"Flash Video"},
    {u"swf", u"SWF (Shockwave Flash)"},
    {u"avi", u"AVI (Video For Window)"},
    {u"mp3", u"MP3Sound"},
    {u"wav", u"WaveSound"},
    {u"au", u"SunAUSound"},
    {u"snd", u"SunAUSound"},
};

MediaLinkType LinkTypeOf(WideView fileName) {
  MediaLinkType type;
  // An extension without a row still comes back, with the name left as MediaLinkType sets it.
  type.extension = LXFile(fileName).Extension();
  for (const auto& [extension, name] : kTypeNamesByExtension) {
    if (EqualsIgnoringCase(extension, type.extension)) type.name = name;
  }
  return type;
}

}  // namespace

std::optional<MediaItem> MediaItems::GetMedia(UIDRef item) const {
  const auto* media = FindContent<Media>(item);
  if (!media) return std::nullopt;
  MediaItem answer;
  // FindContent found media, so the node exists, and whatever is not a movie counts as a sound.
  answer.kind = FindNode(item)->kind == ItemKind::kMovie ? MediaKind::kMovie : MediaKind::kSound;
  answer.url = media->url;
  if (!media->file.empty()) {
    // A stored file is known by URI, so the extension comes from its stored name; any other file
    // goes by its own path.
    answer.linkType = LinkTypeOf(GetStoredName(media->file).value_or(media->file));
  }
  answer.playsOnPageLoad = media->playOnLoad;
  answer.pageLoadDelay = media->delay;
  return answer;
}

std::optional<HtmlItem> MediaItems::GetHtml(UIDRef item) const {
  const auto* html = FindContent<Html>(item);
  if (!html) return std::nullopt;
  return HtmlItem{html->code, html->start};
}

ErrorCode MediaItems::SetPlaysOnPageLoad(UIDRef item, bool plays) {
  auto* media = FindContent<Media>(item);
  if (!media) return kFailure;
  Change(*item.database, media->playOnLoad, plays);
  return kSuccess;
}

UIDRef MediaItems::GetMediaFrame(UIDRef media) const {
  return FindContent<Media>(media) ? RefOf(FindNode(media)->parent) : UIDRef{};
}

UIDRef MediaItems::GetMediaInFrame(UIDRef frame) const {
  const Node* node = FindNode(frame);
  // More than one child gives no answer, even if one of them is media.
  if (!node || node->kind != ItemKind::kFrame || node->children.size() != 1) return {};
  const Node& child = *node->children.front();
  return child.As<Media>() ? child.Ref() : UIDRef{};
}

std::optional<WideString> MediaItems::GetStoredName(WideView uri) const {
  const auto stored = store_.find(uri);
  if (stored == store_.end()) return std::nullopt;
  return stored->second.name;
}

ErrorCode MediaItems::WriteStoredMedia(WideView uri, const LXFile& file) {
  const auto stored = store_.find(uri);
  if (stored == store_.end()) return kFailure;
  // Counted before writing, so a failed write counts and an unknown URI does not.
  ++deliveries_;
  return host::WriteFile(file, stored->second.bytes) ? kSuccess : kFailure;
}

}  // namespace headless
