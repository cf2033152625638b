#include "rendering/vector_export_facade.h"

#include "host/temporary_files.h"
#include "host/view_port.h"
#include "rendering/facade_options.h"
#include "rendering/pdf/thumbnails.h"
#include "rendering/pdf_export.h"
#include "rendering/raster_images.h"
#include "shared/dictionary_literal.h"
#include "shared/error_codes.h"
#include "shared/temporary_names.h"

namespace brod {
namespace {

bool IsPositive(double value) { return value > kTolerance; }
bool IsDictionary(const ObjectPtr& value) {
  return value && value->GetType() == ObjectType::kDictionary;
}

/// One call of the facade.
class VectorExport {
 public:
  VectorExport(const UIDList& items, const UIDList& hiddenItems, const LXFile& file)
      : items_(items),
        settings_{.file = file, .targetViewerVersion = kNewestLegacyViewerVersion},
        itemOptions_{.hiddenItems = hiddenItems} {}

  /// The first option that is wrong decides the code.
  ErrorCode ReadOptions(const ObjectPtr& options);
  ErrorCode ExportOnePage(const ObjectPtr& result);
  ErrorCode ExportTiles(const ObjectPtr& result);
  bool IsTiled() const { return tileSize_.has_value(); }

 private:
  ErrorCode ReadThumbnailOptions(const ObjectPtr& options);
  /// `descriptions` has a dictionary for each tile.
  ErrorCode AddThumbnails(const TWRect& area, const std::vector<TWRect>& tiles,
                          const std::vector<ObjectPtr>& descriptions);

  const UIDList& items_;
  PDFExportSettings settings_;
  PDFItemOptions itemOptions_;
  std::optional<PDFTileSize> tileSize_;
  std::optional<PDFThumbnailSettings> thumbnails_;
  /// Becomes the caller's only once the result tells where it is.
  TemporaryPath thumbnailFolder_;
};

ErrorCode VectorExport::ReadOptions(const ObjectPtr& options) {
  itemOptions_.disallowImageCrop = GetDictBool(options, u"SuppressImageCrop").value_or(true);
  ReadDictValue(options, u"Scale", settings_.factor);
  if (!IsPositive(settings_.factor)) return kInvalidArgumentErr;

  const std::optional<JpegQuality> quality = ReadJpegQualityOption(options);
  if (!quality) return kInvalidJpegQualityErr;
  settings_.level = *quality;

  if (const std::optional<TWPoint> size = GetDictPoint(options, u"TileSize")) {
    if (!IsPositive(size->x) || !IsPositive(size->y)) return kInvalidArgumentErr;
    tileSize_ = {size->x, size->y};
  }

  std::int32_t resolution = kPointsPerInch;
  if (!ReadDictValue(options, u"ImageResolution", resolution)) {
    ReadDictValue(options, u"Resolution", resolution);
  }
  if (!IsValidImageResolution(resolution)) return kInvalidArgumentErr;
  settings_.resolution = static_cast<std::uint32_t>(resolution);

  const ObjectPtr thumbnailOptions = GetDictValue(options, u"ThumbnailGeneration");
  return IsDictionary(thumbnailOptions) ? ReadThumbnailOptions(thumbnailOptions) : kSuccess;
}

ErrorCode VectorExport::ReadThumbnailOptions(const ObjectPtr& options) {
  thumbnails_ = PDFThumbnailSettings{};
  ReadDictValue(options, u"ThumbnailScale", thumbnails_->scale);
  if (!IsPositive(thumbnails_->scale)) return kInvalidArgumentErr;
  ReadDictValue(options, u"BaseFileName", thumbnails_->baseName);
  if (ReadDictValue(options, u"OutputDirectory", thumbnails_->folder)) return kSuccess;

  thumbnailFolder_ = TemporaryPath::NewFolder(kPdfThumbnailFolderPrefix);
  thumbnails_->folder = thumbnailFolder_.Path();
  return thumbnailFolder_ ? kSuccess : kCannotCreateWorkFolderErr;
}

ErrorCode VectorExport::ExportOnePage(const ObjectPtr& result) {
  TWRect bounds;
  BROD_TRY(ExportItemsToPDF(items_, settings_, itemOptions_, bounds));
  if (!result) return kSuccess;
  SetDictEntries(result, {{u"Bounds", bounds}});
  return AddThumbnails(bounds, {bounds}, {result});
}

ErrorCode VectorExport::ExportTiles(const ObjectPtr& result) {
  std::vector<TWRect> tiles;
  BROD_TRY(ExportItemsToPDFTiles(items_, settings_, itemOptions_, *tileSize_, tiles));
  if (!result) return kSuccess;

  TWRect area;
  std::vector<ObjectPtr> descriptions;
  std::int32_t page = 0;
  for (const TWRect& tile : tiles) {
    area = Union(area, tile);
    descriptions.push_back(DictionaryOf({{u"Bounds", tile}, {u"Page", ++page}}));
  }
  SetDictEntries(result, {{u"Bounds", area}, {u"Tiles", ArrayOf(descriptions)}});
  return AddThumbnails(area, tiles, descriptions);
}

ErrorCode VectorExport::AddThumbnails(const TWRect& area, const std::vector<TWRect>& tiles,
                                      const std::vector<ObjectPtr>& descriptions) {
  if (!thumbnails_) return kSuccess;
  std::vector<PDFThumbnailTile> made;
  BROD_TRY(RenderPDFThumbnails(items_, area, tiles, *thumbnails_, made));
  if (made.size() > descriptions.size()) return kFailure;

  auto description = descriptions.begin();
  for (const auto& [rect, file] : made) {
    const TWRect pixels = TWRect::FromSize(rect.left, rect.top, rect.Width(), rect.Height());
    SetDictEntries(*description++, {{u"ThumbnailBounds", pixels}, {u"ThumbnailFile", file}});
  }
  thumbnailFolder_.Keep();
  return kSuccess;
}

}  // namespace

ErrorCode BroadsheetVectorExportFacade::ExportVectorAssets(const UIDList& items,
                                                           const UIDList& hiddenItems,
                                                           const ObjectPtr& options,
                                                           const ObjectPtr& result,
                                                           const LXFile& file) const {
  return CatchGraphicsErrors([&] {
    VectorExport job(items, hiddenItems, file);
    BROD_TRY(job.ReadOptions(options));
    if (result && !IsDictionary(result)) return kInvalidArgumentErr;
    return job.IsTiled() ? job.ExportTiles(result) : job.ExportOnePage(result);
  });
}

}  // namespace brod
