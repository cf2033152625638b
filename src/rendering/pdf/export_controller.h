#pragma once

#include <memory>
#include <optional>

#include "host/pdf_document.h"
#include "host/temporary_files.h"
#include "rendering/pdf/export_steps.h"

namespace brod {

// A controller's own codes. Its command reports each of them as `kFailure`.
inline constexpr ErrorCode kNoPDFPortErr{3};
inline constexpr ErrorCode kCannotReplacePDFErr{4};
inline constexpr ErrorCode kReadOnlyPDFErr{5};
inline constexpr ErrorCode kCannotWritePDFErr{6};

/// Opens the PDF of its command, hands out the steps, and closes it. It serves one export.
class IPDFExportController : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x2190A};

  /// Takes the target, the preferences, the data and the item list from its own object. `kFailure`
  /// when it has been called before, `kInvalidArgumentErr` for an empty list.
  virtual ErrorCode BeginExport(PDFExportMode mode) = 0;
  /// Null unless an export is running.
  virtual IPDFDocument* GetPDFDocument() const = 0;

  /// Asks for a cancel first, and then ends the export. `kCancel` whenever none is running.
  virtual ErrorCode NextStep(PDFExportStep& step) = 0;
  /// Says, translated, what comes next.
  virtual TWString GetProgressString() const = 0;

  /// Only with `success`, and unless the user cancels, does the PDF take the target file's place.
  /// An export that is never ended ends without success.
  virtual ErrorCode EndExport(bool success) = 0;
};

class QLM_PDFExportController final : public CTWUnknown<IPDFExportController> {
 public:
  static constexpr ImplementationID kID{0x2191C};

  using CTWUnknown::CTWUnknown;

  ErrorCode BeginExport(PDFExportMode mode) override;
  IPDFDocument* GetPDFDocument() const override { return pdf_.get(); }
  ErrorCode NextStep(PDFExportStep& step) override;
  TWString GetProgressString() const override;
  ErrorCode EndExport(bool success) override;

 private:
  ErrorCode OpenFile(const LXFile& file);
  ErrorCode StartPDF(ITWStream& stream);
  ErrorCode Commit();

  /// Nothing until the export has begun.
  std::optional<PDFExportMode> mode_;
  std::optional<PDFExportSteps> steps_;
  // These two only for a target that is a file.
  std::optional<ReplacementFile> file_;
  std::unique_ptr<ITWStream> fileStream_;
  InterfacePtr<IPDFDocument> pdf_;
};

}  // namespace brod
