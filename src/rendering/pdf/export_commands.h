#pragma once

#include "host/commands.h"
#include "rendering/pdf/export_controller.h"

namespace brod {

// An object of either class also has `IPDFExportPrefs`, `IOutputTarget`, `QLM_PDFExportData` and
// `IPDFExportController`.
inline constexpr ClassID kPDFExportCommandClass{0x2191A};
inline constexpr ClassID kPDFExportItemsCommandClass{0x21919};

/// Draws its item list into a PDF, in the steps that the controller hands out.
///
/// It answers as the operations of pdf_export.h do, and leaves any code but `kCancel` as the global
/// error. It changes no document.
class PDFCommand : public Command {
 public:
  explicit PDFCommand(ITWUnknown& object) : Command(object, Undoability::kAutoUndo) {}

  void SetUpTarget() final {}
  ErrorCode Execute() final;
  TWString CreateName() const final { return {}; }

 protected:
  /// Begins the export, and takes its steps.
  virtual ErrorCode Run(IPDFExportController& controller, ProgressBar& progress) = 0;
};

/// One page of the PDF for each page or spread, or for each of their tiles.
class QLM_PDFExportCommand final : public PDFCommand {
 public:
  static constexpr ImplementationID kID{0x2191B};

  using PDFCommand::PDFCommand;

 private:
  ErrorCode Run(IPDFExportController& controller, ProgressBar& progress) override;
};

/// The items and nothing else of their spread, on one page or tile by tile.
class QLM_PDFExportItemsCmd final : public PDFCommand {
 public:
  static constexpr ImplementationID kID{0x21919};

  using PDFCommand::PDFCommand;

 private:
  ErrorCode Run(IPDFExportController& controller, ProgressBar& progress) override;
};

}  // namespace brod
