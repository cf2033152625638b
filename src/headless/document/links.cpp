/*
 * Finds the paths and URIs that media, images and HTML hold in the model, and turns them into
 * files. An empty string counts as no link. GetState, GetLocation and OpenRead build on GetFile;
 * for an existing link, a result without a path means a URI that leads to no file. Relink alone
 * changes the model.
 */
#include "headless/document/links.h"

#include "headless/document/command_processor.h"
#include "headless/document/document.h"
#include "host/file_system.h"
#include "host/uri.h"

namespace headless {
namespace {

WideString* FindPathField(const LinkRef& link) {
  const bool isPoster = link.role == LinkRole::kPoster;
  // Media is tried first, since it alone has a poster. The pointer leads into the model itself,
  // which lets Relink change the string.
  if (Media* media = FindContent<Media>(link.item)) return isPoster ? &media->poster : &media->file;
  if (isPoster) return nullptr;
  if (Image* image = FindContent<Image>(link.item)) return &image->file;
  if (Html* html = FindContent<Html>(link.item)) return &html->package;
  return nullptr;
}

/// The path or URI as the document has it; null when there is no such link.
WideString* FindWrittenPath(const LinkRef& link) {
  WideString* path = FindPathField(link);
  return path && !path->empty() ? path : nullptr;
}

/// A colon alone makes no URI: "Tide: high.png" is a file's name.
bool IsUri(WideView text) {
  const std::size_t colon = text.find(u':');
  return colon != WideView::npos && text.substr(colon).starts_with(u":/") && URI::VerifyURI(text);
}

}  // namespace

std::vector<LinkRef> Links::GetLinks(const IDocument& document) const {
  std::vector<LinkRef> links;
  for (const Node* node : Document::Of(document).GetModel().nodes) {
    // An appearance shares its Properties with the master's original, so listing it too would
    // repeat the same link for each page that shows it.
    if (node->original) continue;
    for (const LinkRole role : {LinkRole::kContent, LinkRole::kPoster}) {
      if (const LinkRef link{node->Ref(), role}; FindWrittenPath(link)) links.push_back(link);
    }
  }
  return links;
}

LinkState Links::GetState(const LinkRef& link) const {
  if (!FindWrittenPath(link)) return LinkState::kNone;
  const LXFile file = GetFile(link);
  if (!file.HasPath()) return LinkState::kElsewhere;
  return file.Exists() ? LinkState::kAvailable : LinkState::kMissing;
}

std::optional<MediaLocation> Links::GetLocation(const LinkRef& link) const {
  const WideString* written = FindWrittenPath(link);
  if (!written) return std::nullopt;
  const LXFile file = GetFile(link);
  if (!file.HasPath()) return MediaLocation{MediaLocation::Kind::kUri, *written};
  return MediaLocation{MediaLocation::Kind::kFile, file.Path()};
}

LXFile Links::GetFile(const LinkRef& link) const {
  const WideString* written = FindWrittenPath(link);
  if (!written) return {};
  if (IsUri(*written)) return URIToFile(*written).value_or(LXFile());
  // A relative path starts from the document's folder: for /work/tour.lecd, "media/a.mp4" becomes
  // /work/media/a.mp4.
  return ResolvePath(*link.item.database, LXFile(*written));
}

std::unique_ptr<ITWStream> Links::OpenRead(const LinkRef& link) const {
  return host::Files().OpenRead(GetFile(link));
}

ErrorCode Links::Relink(const LinkRef& link, const LXFile& file) {
  WideString* written = FindWrittenPath(link);
  if (!written || !file.HasPath()) return kFailure;
  // A link that was written as a URI becomes a plain path here.
  Change(*link.item.database, *written, file.Path());
  return kSuccess;
}

LXFile Links::ResolvePath(const IDocument& document, const LXFile& path) const {
  // Without a file of its own the document has no folder to start from, so the path stays as it
  // was written.
  if (!path.HasPath() || !document.GetFile().HasPath()) return path;
  return (document.GetFile().Parent() / path).Normalized();
}

}  // namespace headless
