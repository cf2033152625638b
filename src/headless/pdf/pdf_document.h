#pragma once

#include <optional>
#include <string>

#include "headless/pdf/pdf_port.h"
#include "host/pdf_document.h"

namespace headless {

/// Writes each page out when it ends; only the fonts' subsets wait for the end of the file.
class PdfDocument final : public CTWUnknown<IPDFDocument> {
 public:
  static constexpr ImplementationID kID{0x40B00};

  using CTWUnknown::CTWUnknown;
  ~PdfDocument() override;

  bool Start(ITWStream& stream, const IPDFExportPrefs& prefs) override;
  void BeginDocument(const IDocument& document) override;
  PlexoPort* BeginPage(TWReal width, TWReal height) override;
  bool EndPage() override;
  bool Finish() override;

 private:
  static cairo_status_t Receive(void* self, const unsigned char* bytes, unsigned count);
  /// False once anything has failed.
  bool Flush();

  /// Null when what Cairo writes is to be dropped.
  ITWStream* stream_ = nullptr;
  /// Cairo writes a few bytes at a time.
  std::string pending_;
  bool titled_ = false;
  SurfacePtr surface_;
  std::optional<PdfImages> images_;
  std::optional<PdfPort> port_;
};

}  // namespace headless
