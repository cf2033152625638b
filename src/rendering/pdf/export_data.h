#pragma once

#include <map>
#include <optional>
#include <vector>

#include "host/unknown.h"
#include "rendering/pdf_export.h"

namespace brod {

/// On the object of a PDF command: what it is told beside its item list, and what it has written.
class QLM_PDFExportData final : public CTWUnknown<ITWUnknown> {
 public:
  static constexpr InterfaceID kIID{0x21909};
  static constexpr ImplementationID kID{0x2191A};

  using CTWUnknown::CTWUnknown;

  /// The part of its spread that the PDF is to show of an item. Each exported item needs one.
  void SetItemBounds(UIDRef item, const TWRect& bounds) { itemBounds_[item] = bounds; }
  std::optional<TWRect> GetItemBounds(UIDRef item) const {
    const auto found = itemBounds_.find(item);
    return found == itemBounds_.end() ? std::nullopt : std::optional(found->second);
  }

  /// The items that are left out, among or below the exported ones.
  void SetItemList(UIDList items) { hiddenItems_ = std::move(items); }
  const UIDList& GetItemList() const { return hiddenItems_; }

  void SetDisallowImageCrop(bool disallow) { disallowImageCrop_ = disallow; }
  bool GetDisallowImageCrop() const { return disallowImageCrop_; }

  /// Without one, nothing is cut into tiles.
  void SetTiling(PDFTileSize size) { tiling_ = size; }
  std::optional<PDFTileSize> GetTiling() const { return tiling_; }

  /// One for each finished page of the PDF, in spread coordinates.
  void AddTileRect(const TWRect& rect) { tileRects_.push_back(rect); }
  const std::vector<TWRect>& GetTileRects() const { return tileRects_; }

 private:
  std::map<UIDRef, TWRect> itemBounds_;
  UIDList hiddenItems_;
  bool disallowImageCrop_ = false;
  std::optional<PDFTileSize> tiling_;
  std::vector<TWRect> tileRects_;
};

}  // namespace brod
