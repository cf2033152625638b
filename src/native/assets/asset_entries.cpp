/*
 * Builds the dictionaries that describe single assets and gathers them in one array. A picture and
 * its high-resolution variant, each read into an ImageFileInfo, go to an AssetList together. The
 * list makes the entry, appends it and then attaches the variant, which relies on the array
 * holding the same object as the pointer still in hand.
 */
#include "native/assets/asset_entries.h"

#include <cerrno>

#include "host/alerts.h"
#include "host/error_utils.h"
#include "host/file_system.h"
#include "host/translation.h"
#include "shared/dictionary_literal.h"
#include "shared/error_codes.h"
#include "shared/file_names.h"
#include "shared/text_utilities.h"

namespace brod {
namespace {

/// In pixels per inch.
constexpr std::int32_t kBaseResolution = 132;
constexpr std::int32_t kHighResolution = 264;

// Both sides must be exactly doubled, as 264 / 132 is 2: a base of 100 x 50 takes 200 x 100, but
// not 200 x 99. The 64-bit factor makes the products 64 bits wide.
bool IsHighResolutionOf(const PixelSize& variant, const PixelSize& base) {
  constexpr std::uint64_t kFactor = kHighResolution / kBaseResolution;
  return variant.width == base.width * kFactor && variant.height == base.height * kFactor;
}

}  // namespace

std::optional<ImageFileInfo> ReadImageFileInfo(const LXFile& file) {
  const auto size = ReadImageFileDimensions(file);
  if (!size) return std::nullopt;
  return ImageFileInfo{file, *size};
}

std::optional<ImageFileInfo> ReadFolderPicture(const LXFile& file) {
  if (!file.IsFile()) return std::nullopt;
  std::optional<ImageFileInfo> image;
  {
    // A file that is no picture is told of below, and is no cause of a later failure.
    const ErrorUtils::QuestionScope question;
    image = ReadImageFileInfo(file);
  }
  // The warning gives the parent folder too, as in "HD/1.png", which tells a variant from the
  // picture of the same name above it.
  if (!image && !file.Name().starts_with(u'.') && !IsDesktopClutter(file)) {
    const WideString name = file.Parent().Name() + u'/' + file.Name();
    CAlert::NoticeAlert(host::Translate(u"kBrod_FolderFileIsNoPicture", {name}));
  }
  return image;
}

ErrorCode CheckReadable(const LXFile& file) {
  const FileStatus status = host::Files().GetStatus(file, NameLinks::kFollow);
  // A link to nothing leads to nothing that could be lost.
  if (status.kind == FileKind::kFolder || status.error == ENOENT) return kSuccess;
  // A status error other than ENOENT does not settle the answer; this test does.
  return host::RequireReadable(file) ? kSuccess : kAssetUnreadableErr;
}

// The name is compared in lower case, so "Thumbs.db" and ".DS_Store" match however they are
// written.
bool IsDesktopClutter(const LXFile& file) {
  const WideString name = ToLower(file.Name());
  return name == u".ds_store" || name == u"thumbs.db";
}

LXFile HighResolutionVariantOf(const LXFile& file) {
  // As from an asset folder, nothing comes through a link to outside it.
  const LXFile folder = file.Parent() / kHighResolutionFolder;
  LXFile variant = folder / file.Name();
  if (folder.IsSymbolicLink() || (variant.IsSymbolicLink() && !variant.IsWithin(folder))) {
    return {};
  }
  // This is where the variant would be; whether a file is there has not been checked.
  return variant;
}

ObjectPtr MakeAssetEntry(const LXFile& file, WideView id, WideView tag) {
  ObjectPtr entry = DictionaryOf({{u"File", file}, {u"ID", id}});
  if (!tag.empty()) SetDictString(entry, u"Tag", tag);
  return entry;
}

ErrorCode AddResolutionKeyedAsset(const ObjectPtr& entry, const ImageFileInfo& base,
                                  const ImageFileInfo& variant) {
  // A picture without a variant comes here with a default ImageFileInfo, which is no failure.
  if (!variant.file.HasPath()) return kSuccess;
  const WideString folder = MakeRelativePath(base.file, variant.file.Parent());
  if (folder.empty()) return kSuccess;
  if (!IsHighResolutionOf(variant.size, base.size)) return kHdImageSizeErr;

  // The name of the base's folder goes between the two parts: with "HD" as the relative folder, a
  // base in "Pics" and the variant "1.png", the path is "HD/Pics/1.png".
  const WideString path = Join({folder, base.file.Parent().Name(), variant.file.Name()}, u"/");
  entry->Set(u"ResolutionKeyedAssets", ArrayOf({DictionaryOf({{u"File", variant.file},
                                                              {u"Res", kHighResolution},
                                                              {u"Path", path},
                                                              {u"ResPath", folder}})}));
  return kSuccess;
}

ErrorCode AssetList::AddFolderAsset(WideView id, const ImageFileInfo& image,
                                    const ImageFileInfo& variant, WideView tag) {
  const WideString cleanID = StripInvalidChars(id);
  // The ID is cleaned before the pair is looked up, so IDs that differ just in stripped characters
  // count as one. A repeated pair succeeds without a second entry, and its variant is not looked
  // at.
  if (!folderAssets_.emplace(image.file, cleanID).second) return kSuccess;
  return AddImage(MakeAssetEntry(image.file, cleanID, tag), image, variant);
}

// The state becomes the tag while the ID keeps the whole name: "Intro_play.png" gets the ID
// "Intro_play" and the tag "play". A name with neither ending adds nothing and is no error.
ErrorCode AssetList::AddAudioStateAsset(const ImageFileInfo& image, const ImageFileInfo& variant) {
  const WideString name = image.file.BaseName();
  if (EndsWithIgnoringCase(name, u"_pause")) {
    return AddImage(MakeAssetEntry(image.file, name, u"pause"), image, variant);
  }
  if (EndsWithIgnoringCase(name, u"_play")) {
    return AddImage(MakeAssetEntry(image.file, name, u"play"), image, variant);
  }
  return kSuccess;
}

void AssetList::AddPageImageAsset(WideView id, const LXFile& file, const TWRect& bounds,
                                  const std::optional<PdfAssetPage>& pdfPage) {
  const ObjectPtr entry = MakeAssetEntry(file, StripInvalidChars(id));
  // The bounds come from the caller and not from the picture, so that a tile can lie away from the
  // origin.
  entry->Set(u"ExplicitBounds", NewRectArray(bounds));
  if (pdfPage) {
    SetDictEntries(entry, {{u"PathToAsset", pdfPage->relativePath.Path()},
                           {u"OverlayAssetType", u"pdf"},
                           {u"PageIndex", pdfPage->pageIndex}});
  }
  Add(entry);
}

ErrorCode AssetList::AddImage(const ObjectPtr& entry, const ImageFileInfo& image,
                              const ImageFileInfo& variant) {
  SetDictRect(entry, u"ExplicitBounds",
              TWRect::FromSize(0, 0, image.size.width, image.size.height));
  // Appending comes first, so that an entry stays in the list even when its variant is refused.
  Add(entry);
  return AddResolutionKeyedAsset(entry, image, variant);
}

}  // namespace brod
