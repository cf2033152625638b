#pragma once

#include "host/error_code.h"
#include "host/uid.h"
#include "host/unknown.h"
#include "shared/typed_dictionary.h"

namespace brod {
namespace Facade {

/// Turns page items into a PDF with thumbnails, for other plug-ins. It is on the utilities object.
class IBroadsheetVectorExportFacade : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x2190D};

  /// Writes the items into `file`, without `hiddenItems` and all that those hold. `options` may be
  /// empty, and each of its keys absent:
  ///
  ///     SuppressImageCrop    boolean                           true
  ///     Scale                real above 0, pixels per point    1
  ///     JPEGQuality          a quality word                    "high"
  ///     TileSize             two reals above 0, in points      one page
  ///     ImageResolution      integer from 18 to 600            "Resolution", or else 72
  ///     ThumbnailGeneration  a dictionary of these:            no thumbnails
  ///       ThumbnailScale     real above 0, points per pixel    3
  ///       OutputDirectory    file                              a new one, for the caller to remove
  ///       BaseFileName       string                            "PDFThumb"
  ///
  /// `result` is a dictionary, or empty; without it no thumbnails are made. It receives "Bounds",
  /// the exported area in spread coordinates. With a tile size it also receives "Tiles": for each
  /// page of the PDF a dictionary with its "Bounds" and its "Page", counted from 1. Each tile, or
  /// without tiles the result itself, gets a "ThumbnailFile" and, in pixels, "ThumbnailBounds".
  ///
  /// With an invalid argument it writes nothing and answers `kInvalidArgumentErr`, or
  /// `kInvalidJpegQualityErr` for that option. When only the thumbnails fail, the PDF and the rest
  /// of the result stay.
  virtual ErrorCode ExportVectorAssets(const UIDList& items, const UIDList& hiddenItems,
                                       const ObjectPtr& options, const ObjectPtr& result,
                                       const LXFile& file) const = 0;
};

}  // namespace Facade

class BroadsheetVectorExportFacade final
    : public CTWUnknown<Facade::IBroadsheetVectorExportFacade> {
 public:
  static constexpr ImplementationID kID{0x21920};

  using CTWUnknown::CTWUnknown;

  ErrorCode ExportVectorAssets(const UIDList& items, const UIDList& hiddenItems,
                               const ObjectPtr& options, const ObjectPtr& result,
                               const LXFile& file) const override;
};

}  // namespace brod
