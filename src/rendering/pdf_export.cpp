/*
 * Runs the PDF exports by filling in a host command and processing it. Each export makes a
 * `PDFJob` of its own, adds what its kind needs to the job's data, and hands over the entries
 * last, since `Export` processes the command at once. The page rectangles come back through that
 * same data object. The item exports build on one another, and `ExportItemsToPDFTiles` does the
 * work for all of them.
 */
#include "rendering/pdf_export.h"

#include <unordered_set>

#include "host/error_utils.h"
#include "host/file_system.h"
#include "rendering/pdf/export_commands.h"
#include "rendering/pdf/fixed_preferences.h"
#include "rendering/pdf/tiling.h"
#include "shared/error_codes.h"
#include "shared/page_item_geometry.h"
#include "shared/word_table.h"

namespace brod {
namespace {

// The words are in lower case because the lookup lowers its input before comparing. The numbers
// apply at a factor of 1 and are multiplied by the factor later.
constexpr Word<std::uint32_t> kResolutionWords[] = {{u"low", 72}, {u"medium", 108}, {u"high", 144}};

/// A PDF command that has its file and its preferences.
class PDFJob {
 public:
  PDFJob(ClassID commandClass, const PDFExportSettings& settings)
      : command_(CmdUtils::CreateCommand(commandClass)) {
    Query<IOutputTarget>(command_)->Set(settings.file);
    const auto prefs = Query<IPDFExportPrefs>(command_);
    SetFixedPDFExportPrefs(*prefs, settings);
    prefs->SetProgressBar(settings.progress);
  }

  QLM_PDFExportData& Data() const { return *Query<QLM_PDFExportData>(command_); }

  ErrorCode Export(UIDList entries, std::vector<TWRect>& tiles) const {
    // The code is the answer. Left standing, it would also stop the next export.
    const ErrorUtils::GlobalErrorScope ownErrors;
    // Cleared before anything can fail, so that a caller never takes old rectangles for new ones.
    tiles.clear();
    command_->SetItemList(std::move(entries));
    BROD_TRY(CmdUtils::ProcessCommand(*command_));
    // Read only after the command has succeeded; the rectangles of a broken-off export are not
    // passed on.
    tiles = Data().GetTileRects();
    return kSuccess;
  }

 private:
  InterfacePtr<ICommand> command_;
};

}  // namespace

ErrorCode ExportPageToPDF(UIDRef page, const PDFExportSettings& settings, PDFTileSize tileSize,
                          std::vector<TWRect>& tiles) {
  const PDFJob job(kPDFExportCommandClass, settings);
  job.Data().SetTiling(tileSize);
  return job.Export({page}, tiles);
}

ErrorCode ExportDocumentPagesToPDF(IDocument& document,
                                   const std::vector<std::int32_t>& pageIndexes,
                                   const PDFExportSettings& settings) {
  UIDList pages;
  std::unordered_set<std::int32_t> listed;
  for (const std::int32_t index : pageIndexes) {
    // Indexes count from 0. A bad one ends the call before any command is created.
    if (index < 0 || index >= std::ssize(document.GetPages())) return kInvalidArgumentErr;
    // The first mention decides the place: 2, 0, 2 gives the pages 2 and 0.
    if (listed.insert(index).second) pages.push_back(document.GetPages()[index]);
  }
  std::vector<TWRect> written;
  return PDFJob(kPDFExportCommandClass, settings).Export(std::move(pages), written);
}

ErrorCode ExportItemAsPDFAsset(UIDRef item, const PDFExportSettings& settings,
                               const PDFItemOptions& options, PDFTileSize& tileSize,
                               std::vector<TWRect>& tiles) {
  // `Export` clears the list as well, but is not reached when the folder cannot be made.
  tiles.clear();
  if (!host::Files().CreateFolder(settings.file.Parent())) return kCannotCreateWorkFolderErr;
  return ExportItemsToPDFTiles({item}, settings, options, tileSize, tiles);
}

ErrorCode ExportItemsToPDFTiles(const UIDList& items, const PDFExportSettings& settings,
                                const PDFItemOptions& options, PDFTileSize& tileSize,
                                std::vector<TWRect>& tiles) {
  const PDFJob job(kPDFExportItemsCommandClass, settings);
  QLM_PDFExportData& data = job.Data();
  TWRect area;
  for (const UIDRef item : items) {
    const TWRect bounds = GetPageItemSpreadBounds(item);
    // The steps of the export look up these bounds for each item and fail when one is missing.
    data.SetItemBounds(item, bounds);
    area = Union(area, bounds);
  }
  // `kNoTiling` must not reach the data as a size: without one, the single page is exactly the
  // area, while cutting would round it up to whole points.
  if (tileSize != kNoTiling) {
    // The caller's size changes here, before the export runs, and so also when the export then
    // fails.
    tileSize = FitTileSize(area, tileSize);
    data.SetTiling(tileSize);
  }
  // This list holds the items to leave out. Those to draw go to the command itself, in `Export`.
  data.SetItemList(options.hiddenItems);
  data.SetDisallowImageCrop(options.disallowImageCrop);
  return job.Export(items, tiles);
}

ErrorCode ExportItemsToPDF(const UIDList& items, const PDFExportSettings& settings,
                           const PDFItemOptions& options, TWRect& bounds) {
  PDFTileSize tileSize = kNoTiling;
  std::vector<TWRect> pages;
  BROD_TRY(ExportItemsToPDFTiles(items, settings, options, tileSize, pages));
  // Without tiling all the items share one tile, so any other count means that the exporter did
  // not do its work. `bounds` is then left untouched.
  if (pages.size() != 1) return kExporterFailedErr;
  bounds = pages.front();
  return kSuccess;
}

std::optional<std::uint32_t> PDFResolutionForLevel(WideView word) {
  return FindValue(kResolutionWords, ToLower(word));
}

// None of the exports above makes this check, so it is up to the caller to do so first.
ErrorCode CheckDocumentForPDFExport(IDocument& document) {
  return CheckSinglePageSpreads(document);
}

}  // namespace brod
