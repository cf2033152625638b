/*
 * Finds the movie or sound in a frame, decides its format, and writes the player for it. The
 * format comes first: without a known one AddMedia writes at most the poster, and no file is
 * copied. With one, the player points at a copy in the output folders or, for media without a
 * file, at its own URL.
 */
#include "headless/html/media_content.h"

#include <algorithm>

#include "headless/drawing/stacking.h"
#include "headless/html/boxes.h"
#include "headless/html/picture_content.h"
#include "host/file_system.h"
#include "host/links.h"
#include "host/media.h"
#include "host/uri.h"

namespace headless {
namespace {

struct FormatName {
  HtmlMediaFormat format;
  WideView extension;
  MediaKind kind;
};

constexpr FormatName kFormatNames[] = {{HtmlMediaFormat::kMp3, u"mp3", MediaKind::kSound},
                                       {HtmlMediaFormat::kMp4, u"mp4", MediaKind::kMovie},
                                       {HtmlMediaFormat::kM4v, u"m4v", MediaKind::kMovie},
                                       {HtmlMediaFormat::kQuickTime, u"mov", MediaKind::kMovie}};

HtmlMediaFormat FormatNamed(WideView extension, MediaKind kind) {
  const WideString lower = ToLower(extension);
  const auto* found = std::ranges::find(kFormatNames, lower, &FormatName::extension);
  // The kind must match as well as the extension, so an "mp4" that is placed as a sound gives
  // kOther.
  const bool plays = found != std::end(kFormatNames) && found->kind == kind;
  return plays ? found->format : HtmlMediaFormat::kOther;
}

/// Empty when the file is missing, of which opening the document has warned.
WideString CopyMediaFile(OutputFolders& folders, const Node& media, HtmlFolder folder) {
  const WideString& path = media.As<Media>()->file;
  const LXFile source = host::Links().GetFile({media.Ref(), LinkRole::kContent});
  const bool stored = host::Media().GetStoredName(path).has_value();
  // Stored media are written out from the host and need no file on disk.
  if (!stored && !source.IsFile()) return {};

  // The format must be a known one, or there is no entry to find. AddMedia sees to that by
  // returning early for kOther. The copy gets the extension from the table, so a source ending in
  // "MP4" becomes ".mp4".
  const auto* format = std::ranges::find(kFormatNames, MediaFormatOf(media), &FormatName::format);
  const WideString name = (folders.NewName(folder) + u'.').append(format->extension);
  const LXFile copy = folders.Prepare(folder, name);
  if (stored) {
    folders.Note(host::Media().WriteStoredMedia(path, copy));
  } else if (!host::Files().Copy(source, copy)) {
    // Noted instead of returned: the address is handed out all the same, and LayoutWriter stops at
    // the folders' status after the box.
    folders.Note(kFailure);
  }
  return folders.Address(folder, name);
}

WideString MediaAddress(HtmlArticle& article, const Node& media) {
  if (media.As<Media>()->file.empty()) return media.As<Media>()->url;
  const HtmlFolder folder =
      media.kind == ItemKind::kMovie ? HtmlFolder::kVideo : HtmlFolder::kAudio;
  return article.WriteOnce(media, ItemFile::kMedia, folder,
                           [&] { return CopyMediaFile(article.folders, media, folder); });
}

}  // namespace

HtmlMediaFormat MediaFormatOf(const Node& item) {
  const auto media = host::Media().GetMedia(item.Ref());
  if (!media) return HtmlMediaFormat::kOther;
  // A linked file decides the format by itself, and the URL is looked at only without one.
  if (media->linkType) return FormatNamed(media->linkType->extension, media->kind);

  const auto address = URI::Parse(media->url);
  if (media->url.empty() || !address) return HtmlMediaFormat::kOther;
  const WideString extension = LXFile(address->path).Extension();
  if (!extension.empty()) return FormatNamed(extension, media->kind);
  // A URL may have no extension, as with a path that ends in "/stream". It is then taken for MP4
  // if it is a movie, and for MP3 otherwise.
  return media->kind == MediaKind::kMovie ? HtmlMediaFormat::kMp4 : HtmlMediaFormat::kMp3;
}

const Node* MediaIn(const Node& frame) {
  const Node* media = FindNode(host::Media().GetMediaInFrame(frame.Ref()));
  return media && ShowsInParent(*media) ? media : nullptr;
}

const Node* PlayableMediaIn(const Node& frame) {
  const Node* media = MediaIn(frame);
  return media && MediaFormatOf(*media) != HtmlMediaFormat::kOther ? media : nullptr;
}

bool PlaysOnLoad(const Node& media) {
  // Climbs to the root, since a state at any level can hide the media. For media in a group that
  // is state 1 of an object whose active state is 0, the step from the group finds another child
  // active and answers false.
  for (const Node* node = &media; node->parent; node = node->parent) {
    const Node& parent = *node->parent;
    const auto* object = parent.As<MultiState>();
    if (object && object->hiddenUntilTriggered) return false;
    if (parent.HasStates() && parent.children[parent.activeState] != node) return false;
  }
  return media.As<Media>()->playOnLoad;
}

void AddMedia(HtmlArticle& article, const Node& media, CHTMLNode& content) {
  if (!media.As<Media>()->poster.empty()) AddPlacedImage(article, media, content);
  // Picks up the image that was just added, if there is one. AddFrame calls this while the clip is
  // still empty, so no image of a child can be mistaken for the poster.
  const CHTMLNode* poster =
      content.FindByName(u"img", Loom::NodeType::kElement, Loom::SearchDepth::kChildren);
  if (MediaFormatOf(media) == HtmlMediaFormat::kOther) return;

  CHTMLNode& player =
      content.Append(media.kind == ItemKind::kMovie
                         ? std::make_unique<CHTMLNode>(Loom::NodeType::kVideo, u"video")
                         : std::make_unique<CHTMLNode>(Loom::NodeType::kAudio, u"audio"));
  const Node& frame = *media.parent;
  player.SetAttribute(u"style", PlaceStyle(InBox(frame, frame.properties->bounds)));
  if (const WideString address = MediaAddress(article, media); !address.empty()) {
    player.SetAttribute(u"src", address);
  }
  // Only a video element has a poster attribute. A sound keeps just the image behind its player.
  if (poster && media.kind == ItemKind::kMovie) {
    player.SetAttribute(u"poster", poster->GetAttribute(u"src"));
  }
  // The browser need not fetch any media until the reader starts it.
  player.SetAttribute(u"preload", u"none");
  player.SetAttribute(u"controls", u"controls");
  if (PlaysOnLoad(media)) player.SetAttribute(u"autoplay", u"autoplay");
}

}  // namespace headless
