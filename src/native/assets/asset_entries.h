#pragma once

// The entries of a description's "AssetList".

#include <set>

#include "host/error_code.h"
#include "shared/image_files.h"
#include "shared/typed_dictionary.h"

namespace brod {

/// A file, with its size when that has been read.
struct ImageFileInfo {
  LXFile file;
  PixelSize size = {};
};

/// Nothing unless `file` is an image.
std::optional<ImageFileInfo> ReadImageFileInfo(const LXFile& file);
/// The same for a file of an overlay's folder of pictures, which is left out when it is none: a
/// file of that kind warns by its name (`CAlert::NoticeAlert`), but a folder, a hidden file and
/// what a desktop leaves in folders do not.
std::optional<ImageFileInfo> ReadFolderPicture(const LXFile& file);
/// `kAssetUnreadableErr`, with the reason noted, when `file` is neither a folder nor a file that
/// can be opened for reading, such as a FIFO, a socket or a device: a picture that is left out for
/// that reason would go missing unseen. A link to nothing passes.
ErrorCode CheckReadable(const LXFile& file);
/// What a desktop leaves in the folders that it shows.
bool IsDesktopClutter(const LXFile& file);

/// The subfolder of an asset folder that holds the same assets at twice the resolution.
inline constexpr WideView kHighResolutionFolder = u"HD";

/// Where the high-resolution variant of `file` is, if it has one: in the "HD" folder beside it,
/// which is read as an asset folder is (`FolderLinks::kLeaveOut`). Without a path when that folder
/// is a symbolic link, or the variant a link to a file outside it.
LXFile HighResolutionVariantOf(const LXFile& file);

ObjectPtr MakeAssetEntry(const LXFile& file, WideView id, WideView tag = {});

/// Names `variant`, if that has a file, as the high-resolution form of `base` in an entry or a
/// description. `kHdImageSizeErr` unless it is exactly twice as large.
ErrorCode AddResolutionKeyedAsset(const ObjectPtr& entry, const ImageFileInfo& base,
                                  const ImageFileInfo& variant);

/// One page of a PDF file that the export has made.
struct PdfAssetPage {
  /// Of the file, in the package.
  KPath relativePath;
  std::int32_t pageIndex = 0;
};

class AssetList {
 public:
  /// Adds a file once under each ID. An entry whose variant is refused is added without it.
  ErrorCode AddFolderAsset(WideView id, const ImageFileInfo& image,
                           const ImageFileInfo& variant = {}, WideView tag = {});
  /// Adds a picture of an audio button, if its name ends in "_play" or "_pause".
  ErrorCode AddAudioStateAsset(const ImageFileInfo& image, const ImageFileInfo& variant);
  /// Adds one tile of rendered content.
  void AddPageImageAsset(WideView id, const LXFile& file, const TWRect& bounds,
                         const std::optional<PdfAssetPage>& pdfPage);
  void Add(ObjectPtr entry) { array_->Append(std::move(entry)); }

  std::size_t Count() const { return *array_->GetCount(); }
  const ObjectPtr& Array() const { return array_; }

 private:
  ErrorCode AddImage(const ObjectPtr& entry, const ImageFileInfo& image,
                     const ImageFileInfo& variant);

  ObjectPtr array_ = NewArrayObject();
  std::set<std::pair<LXFile, WideString>> folderAssets_;
};

}  // namespace brod
