/*
 * Works out, one call at a time, what a PDF export has to do next. A call first announces a
 * document when the current entry belongs to another database than the last one, and otherwise
 * hands out one tile of that entry. `entry_` and `tile_` keep the position between calls. Pages
 * are cut one by one as they come up, items once and together.
 */
#include "rendering/pdf/export_steps.h"

#include "host/hierarchy.h"
#include "rendering/pdf/tiling.h"
#include "shared/error_codes.h"
#include "shared/page_item_geometry.h"

namespace brod {

using State = PDFExportStep::State;

ErrorCode PDFExportSteps::Next(PDFExportStep& step) {
  step = {};
  if (entry_ == entries_.size()) return kSuccess;

  IDataBase* const database = entries_[entry_].database;
  // A null database has to be refused before the comparison, for it would equal the initial
  // `database_` and pass as a document already begun.
  if (!database) return kInvalidArgumentErr;
  if (database != database_) {
    // `entry_` stays where it is, so the next call draws the entry that caused this step.
    step = {database_ ? State::kSwitchDocument : State::kBeginDocument, {database}};
    database_ = database;
    return kSuccess;
  }
  return mode_ == PDFExportMode::kPages ? NextOfPages(step) : NextOfItems(step);
}

ErrorCode PDFExportSteps::NextOfPages(PDFExportStep& step) {
  const UIDRef entry = entries_[entry_];
  if (tile_ == 0) BROD_TRY(Cut(GetItemBounds(entry, BoundsOf::kItem)));

  const bool isSpread = host::Hierarchy().GetKind(entry) == ItemKind::kSpread;
  step = {isSpread ? State::kSpread : State::kPage, entry, tiles_[tile_]};
  if (++tile_ == tiles_.size()) {
    tile_ = 0;
    ++entry_;
  }
  return kSuccess;
}

ErrorCode PDFExportSteps::NextOfItems(PDFExportStep& step) {
  // `Cut` never succeeds without a tile, so an empty list means that nothing has been cut yet.
  if (tiles_.empty()) BROD_TRY(CutItems());

  step = {.state = State::kItem,
          .item = entries_[entry_],
          .tile = tiles_[tile_],
          .firstOfTile = entry_ == 0,
          .lastOfTile = entry_ + 1 == entries_.size()};
  ++entry_;
  // Two items on two tiles come as 0, 1, 0, 1. After the last tile `entry_` stays at 2, which
  // `Next` takes for the end.
  if (step.lastOfTile && ++tile_ < tiles_.size()) entry_ = 0;
  return kSuccess;
}

ErrorCode PDFExportSteps::CutItems() {
  TWRect area;
  for (const UIDRef item : entries_) {
    const std::optional<TWRect> bounds = data_.GetItemBounds(item);
    if (!bounds) return kFailure;
    area = Union(area, *bounds);
  }
  return Cut(area);
}

ErrorCode PDFExportSteps::Cut(const TWRect& area) {
  if (area.IsEmpty()) return kInvalidArgumentErr;
  const auto cut = mode_ == PDFExportMode::kPages ? CutPageIntoTiles : CutItemsIntoTiles;
  const std::optional<PDFTileSize> size = data_.GetTiling();
  tiles_ = size ? cut(area, *size) : std::vector{area};
  return tiles_.empty() ? kInvalidArgumentErr : kSuccess;
}

}  // namespace brod
