/*
 * Finds the images of an overlay, adds them to the article and lists them in its data file.
 * CopyOverlayImages groups a folder's pictures by name, then gives each an article path and an
 * element. WritePosterImage renders the page item itself instead. Both end in the same kind of
 * element, where a tag tells a poster or a button face from a plain image.
 */
#include "html/handlers/overlay_images.h"

#include <map>

#include "host/file_system.h"
#include "host/page_geometry.h"
#include "native/asset_files.h"
#include "native/assets/asset_entries.h"
#include "rendering/document_rasterizer.h"
#include "shared/error_codes.h"
#include "shared/text_utilities.h"

namespace brod {
namespace {

struct ImageEntry {
  LXFile file;
  PixelSize size;
  /// "play" or "pause" for the faces of an audio button; otherwise empty.
  WideView tag{};
};

/// By their names in lower case. The faces of one audio button share a name.
using ImageGroups = std::map<WideString, std::vector<ImageEntry>, decltype(&NaturalLess)>;

void AddAudioButtonImage(ImageGroups& groups, const WideString& name, ImageEntry image) {
  for (const WideView tag : {u"pause", u"play"}) {
    // "intro_play" becomes the face "play" of the button "intro". Text after the tag is ignored,
    // so "intro_play_2" joins the same button. "_play" has no button name before the tag and is
    // left out, like a name without a tag.
    const std::size_t position = name.find(u'_' + WideString(tag));
    if (position == WideString::npos || position == 0) continue;
    image.tag = tag;
    groups[name.substr(0, position)].push_back(std::move(image));
    return;
  }
}

std::optional<ImageGroups> CollectFolderImages(OverlayKind kind, const LXFile& folder) {
  const auto files = host::ListFolder(folder, host::FolderLinks::kLeaveOut);
  if (!files) return std::nullopt;
  // The comparison is a function pointer, so it must be passed in; a default one would be null.
  // Natural order puts "image2" before "image10".
  ImageGroups groups(NaturalLess);
  for (const LXFile& file : *files) {
    // One unreadable file fails the whole folder, while a readable file that is no picture is just
    // skipped. An empty folder gives an empty result, not a failure.
    if (CheckReadable(file) != kSuccess) return std::nullopt;
    const auto image = ReadFolderPicture(file);
    if (!image) continue;
    const WideString name = ToLower(file.BaseName());
    if (kind == OverlayKind::kAudio) {
      AddAudioButtonImage(groups, name, {file, image->size});
    } else {
      // Names are compared in lower case, and the first file with a name stays; later ones are
      // ignored.
      groups.try_emplace(name, 1, ImageEntry{file, image->size});
    }
  }
  return groups;
}

void WriteOverlayAssetElement(IXMLOutStream& xml, const KPath& path, WideView tag, PixelSize size) {
  XMLAttributes attributes{{u"width", IntegerText(size.width)},
                           {u"height", IntegerText(size.height)}};
  if (!tag.empty()) attributes.emplace_back(u"tag", tag);
  xml.WriteTextElement(u"overlayAsset", path.Path(), attributes);
}

/// Its path from the data file. An image that several overlays use is in the article once.
KPath AddImageToArticle(const OverlayDataFile& data, const ImageEntry& image, int index) {
  // The lookup goes by source file, so an image already in the article keeps its first name, even
  // one that carries another overlay's number.
  if (const WrittenFile* known = data.callback.FindWrittenFile(image.file)) {
    return known->relativePath;
  }
  // In the second audio overlay, the play face of the first button becomes "audio_2_play_1" with
  // the extension of its source. An untagged image has "asset" in place of "play".
  const WideString state(image.tag.empty() ? u"asset" : image.tag);
  KPath name =
      KPath(data.NameFile(state + u'_' + IntegerText(index))).WithExtension(image.file.Extension());
  data.callback.AddWrittenFile({.file = image.file,
                                .path = data.place.relativeFolder / name,
                                .relativePath = name,
                                .compress = false});
  return name;
}

/// One pixel for each point.
PixelSize PosterSize(UIDRef item) {
  const TWRect bounds = host::Geometry().GetBounds(item, BoundsKind::kPainted);
  // Rounding up keeps a partly covered pixel: a width of 100.5 points gives 101 pixels.
  return {static_cast<std::uint32_t>(CeilWithTolerance(bounds.Width())),
          static_cast<std::uint32_t>(CeilWithTolerance(bounds.Height()))};
}

ErrorCode RenderItemToPng(UIDRef item, const LXFile& file, PixelSize size) {
  const auto stream = host::Files().OpenWrite(file);
  if (!stream) return kFailure;

  const auto rasterizer = CreateDocumentRasterizer();
  rasterizer->SetColorSpace(CreateRgbColorSpace(true));
  rasterizer->SetCompression(RasterCompression::kPng);
  BROD_TRY(
      CatchGraphicsErrors([&] { return rasterizer->RenderItemToStream(item, size, *stream); }));
  // Closing can still fail when the last data is written out, so its result decides.
  return stream->Close() ? kSuccess : kFailure;
}

}  // namespace

std::optional<LXFile> LocateImageFolder(const ScriptLabelReader& label) {
  LXFile folder = ReadLabelFile(label, property::kAssetList);
  if (!folder.HasPath() || !LocateAssetFile(label.item, folder)) return std::nullopt;
  // A file stands for the folder that holds it.
  if (folder.IsFile()) folder = folder.Parent();
  if (!folder.IsFolder()) return std::nullopt;
  return folder;
}

ErrorCode CopyOverlayImages(const OverlayDataFile& data, const LXFile& folder) {
  const auto groups = CollectFolderImages(data.kind, folder);
  if (!groups) return kCannotCopyFileErr;
  int index = 0;
  for (const auto& [name, images] : *groups) {
    // The number counts names, not files, so the play and pause faces of one button share it.
    ++index;
    for (const ImageEntry& image : images) {
      WriteOverlayAssetElement(data.xml, AddImageToArticle(data, image, index), image.tag,
                               image.size);
    }
  }
  return kSuccess;
}

ErrorCode WritePosterImage(const OverlayDataFile& data) {
  const PixelSize size = PosterSize(data.label.item);
  // A frame without an area shows nothing to make a picture of.
  if (size.width == 0 || size.height == 0) return kSuccess;
  const KPath name(data.NameFile(u"poster.png"));
  const KFile file = data.place.folder / name;
  // Rendering comes first, so that a poster that failed is neither added to the article nor
  // listed.
  BROD_TRY(RenderItemToPng(data.label.item, file, size));
  data.callback.AddWrittenFile({.file = file,
                                .path = data.place.relativeFolder / name,
                                .relativePath = name,
                                .compress = false});
  WriteOverlayAssetElement(data.xml, name, u"poster", size);
  return kSuccess;
}

}  // namespace brod
