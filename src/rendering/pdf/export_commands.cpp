/*
 * Runs PDF exports as commands that draw whatever steps the controller hands out. Execute lets the
 * subclass begin the export and take its steps through StepRunner, then ends the export whether or
 * not that worked. The two subclasses differ in the export mode, in what they keep from being
 * drawn and in how they report progress.
 */
#include "rendering/pdf/export_commands.h"

#include <functional>

#include "host/draw_manager.h"
#include "host/error_utils.h"
#include "host/translation.h"
#include "rendering/page_item_suppressor.h"
#include "rendering/raster_images.h"
#include "shared/error_codes.h"

namespace brod {
namespace {

using State = PDFExportStep::State;

/// Why the drawing has to stop, if it has to.
ErrorCode ReasonToStop() {
  // The global error is asked first, so it is the one reported when there is a cancel as well.
  BROD_TRY(ErrorUtils::TWGetGlobalErrorCode());
  return host::CheckCancelled();
}

bool PDFDrawInterrupter() { return ReasonToStop() != kSuccess; }

/// Takes the steps of an export that has begun.
class StepRunner {
 public:
  explicit StepRunner(IPDFExportController& controller)
      : controller_(controller), data_(Query<QLM_PDFExportData>(&controller)) {}

  /// Calls `drawn` after each step that has drawn something.
  ErrorCode Run(const std::function<void()>& drawn) {
    for (PDFExportStep step;;) {
      BROD_TRY(controller_.NextStep(step));
      if (step.state == State::kDone) return kSuccess;
      // These steps draw nothing, so they skip the page handling and the progress report.
      if (step.state == State::kBeginDocument || step.state == State::kSwitchDocument) {
        Pdf().BeginDocument(*step.item.database);
        continue;
      }
      // Several steps can share a tile: the first opens the page and the last closes it. Draw
      // dereferences `port_`, so a tile's first step has to carry this mark.
      if (step.firstOfTile) BROD_TRY(BeginPage(step.tile));
      BROD_TRY(Draw(step));
      if (step.lastOfTile) BROD_TRY(EndPage(step.tile));
      drawn();
    }
  }

 private:
  IPDFDocument& Pdf() const { return *controller_.GetPDFDocument(); }

  ErrorCode BeginPage(const TWRect& tile) {
    port_ = Pdf().BeginPage(tile.Width(), tile.Height());
    if (!port_) return kNoPDFPortErr;
    // Moves the tile's corner to the page's origin: for a tile with its left edge at 200, x = 200
    // is drawn at 0.
    port_->Concat(TWMatrix::Translation(-tile.left, -tile.top));
    return kSuccess;
  }

  ErrorCode Draw(const PDFExportStep& step) const {
    ViewPort viewPort{.port = *port_,
                      .attributes = Query<IViewPortAttributes>(&Pdf()),
                      .filter = step.tile,
                      .interrupter = PDFDrawInterrupter};
    const DrawOutcome outcome = host::DrawManager().Draw(viewPort, step.item, kDrawForOutput);
    // Comes before the outcome, so that an interrupted drawing returns its error or cancel. Plain
    // kFailure is left for an incomplete drawing without either.
    BROD_TRY(ReasonToStop());
    return outcome == DrawOutcome::kComplete ? kSuccess : kFailure;
  }

  ErrorCode EndPage(const TWRect& tile) {
    // Cleared even if EndPage fails, because the port belongs to the page that is ending.
    port_ = nullptr;
    if (!Pdf().EndPage()) return kCannotWritePDFErr;
    data_->AddTileRect(tile);
    return kSuccess;
  }

  IPDFExportController& controller_;
  InterfacePtr<QLM_PDFExportData> data_;
  /// Of the page that has begun.
  PlexoPort* port_ = nullptr;
};

/// The host has no texts for a controller's own codes.
ErrorCode ForTheCaller(ErrorCode code) {
  // Relies on the controller's codes being numbered in one run between these two. A new code
  // outside it would reach the caller as it is.
  return code >= kNoPDFPortErr && code <= kCannotWritePDFErr ? kFailure : code;
}

}  // namespace

ErrorCode PDFCommand::Execute() {
  const auto controller = Query<IPDFExportController>(this);
  ProgressBar* const given = Query<IPDFExportPrefs>(this)->GetProgressBar();
  // Stands in when the preferences hold no progress bar, so that Run can take a reference.
  ProgressBar hidden({}, 0, /*shown=*/false);

  const ErrorCode drawing =
      CatchGraphicsErrors([&] { return Run(*controller, given ? *given : hidden); });
  // Needed after a failure too, since it releases the PDF, the stream and the file; false keeps it
  // from committing them. When NextStep has already ended a cancelled export, this call finds
  // nothing left to release.
  const ErrorCode ending = controller->EndExport(drawing == kSuccess);
  // The first failure counts: the code of the ending is used only if the drawing succeeded.
  const ErrorCode code = ForTheCaller(drawing == kSuccess ? ending : drawing);
  if (code != kSuccess && code != kCancel) ErrorUtils::TWSetGlobalErrorCode(code);
  return code;
}

ErrorCode QLM_PDFExportCommand::Run(IPDFExportController& controller, ProgressBar& progress) {
  BROD_TRY(controller.BeginExport(PDFExportMode::kPages));
  const bool drawsPaper = Query<IPDFExportPrefs>(this)->GetNumber(kPDFDrawsPaper) != 0;
  // Must outlive the steps, so it is held to the end of the function. The scope has no handler
  // when the paper is to be drawn.
  const DrawEventHandlerScope noPaper(
      drawsPaper ? nullptr : host::CreateObject<IDrwEvtHandler>(kPaperSuppressorClass));

  const ProgressBar subTask(u"Generating PDF", 1, progress.IsShown());
  std::int64_t pagesDone = 0;
  // Runs once before the first step, at position 0, and then after each drawn step, at one, two
  // and more times kPDFProgressStepsPerPage. The text is therefore that of the entry still to
  // come.
  const auto report = [&] {
    progress.SetPosition(kPDFProgressStepsPerPage * pagesDone++);
    progress.SetTaskText(controller.GetProgressString());
  };
  report();
  return StepRunner(controller).Run(report);
}

ErrorCode QLM_PDFExportItemsCmd::Run(IPDFExportController& controller, ProgressBar& progress) {
  BROD_TRY(controller.BeginExport(PDFExportMode::kItems));
  const auto data = Query<QLM_PDFExportData>(this);
  // These are the items to hide. The ones to export are in the command's own item list, which the
  // controller reads.
  const auto hidden = SuppressPageItems(data->GetItemList());

  std::int64_t counter = 1;
  progress.SetPosition(counter);
  progress.SetTaskText(controller.GetProgressString());
  return StepRunner(controller).Run([&] {
    // The first drawn step leaves the text alone. After the second, `counter` is 2, the text gets
    // that number, and the position moves to 3.
    if (data->GetTiling() && counter > 1) {
      progress.SetTaskText(
          host::Translate(u"kBrodProgress_ExportingToPDFTile", {IntegerText(counter)}));
    }
    progress.SetPosition(++counter);
  });
}

}  // namespace brod
