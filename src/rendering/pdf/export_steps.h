#pragma once

#include <vector>

#include "rendering/pdf/export_data.h"

namespace brod {

enum class PDFExportMode {
  /// The command's item list holds pages or spreads, of one document or of several.
  kPages = 0,
  /// It holds page items of one spread.
  kItems = 1,
};

/// The next thing that a PDF command has to do.
struct PDFExportStep {
  enum class State {
    kBeginDocument = 0,
    kPage = 1,
    kSpread = 2,
    kItem = 3,
    kDone = 4,
    kSwitchDocument = 5,
  };

  State state = State::kDone;
  /// What is to be drawn. For a step about a document, only its database counts.
  UIDRef item{};
  /// What the page of the PDF shows, in spread coordinates. Without tiling, that is everything.
  TWRect tile{};
  bool firstOfTile = true;
  bool lastOfTile = true;
};

/// Goes through the steps of one export: a page or spread tile by tile before the next, and all of
/// the items in one tile before the next.
class PDFExportSteps {
 public:
  /// `data` must outlive it, and `entries` is not empty.
  PDFExportSteps(PDFExportMode mode, UIDList entries, const QLM_PDFExportData& data)
      : mode_(mode), entries_(std::move(entries)), data_(data) {}

  /// `kFailure` for an item that the data has no bounds for; `kInvalidArgumentErr` for an area
  /// that is empty, or that the tiles cannot cover.
  ErrorCode Next(PDFExportStep& step);
  /// The page, spread or item that is drawn next; none when all is drawn.
  UIDRef Upcoming() const { return entry_ < entries_.size() ? entries_[entry_] : UIDRef{}; }

 private:
  ErrorCode NextOfPages(PDFExportStep& step);
  ErrorCode NextOfItems(PDFExportStep& step);
  ErrorCode CutItems();
  ErrorCode Cut(const TWRect& area);

  PDFExportMode mode_;
  UIDList entries_;
  const QLM_PDFExportData& data_;
  /// Null before the first step.
  IDataBase* database_ = nullptr;
  std::size_t entry_ = 0;
  /// Those of the current page or spread, or of all the items.
  std::vector<TWRect> tiles_;
  std::size_t tile_ = 0;
};

}  // namespace brod
