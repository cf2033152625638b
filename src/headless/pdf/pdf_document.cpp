/*
 * Collects what Cairo writes for a PDF surface and passes it on to a stream in blocks. Start makes
 * the surface and the picture store that BeginPage lends to each page's port; EndPage closes the
 * port, and Finish has Cairo write the rest. Start must therefore come first, and each EndPage
 * needs a BeginPage that returned a port.
 */
#include "headless/pdf/pdf_document.h"

#include <cairo-pdf.h>

#include "host/document.h"

namespace headless {
namespace {

constexpr std::int32_t kNewestCairoPdfVersion = 15;

bool IsPageSide(TWReal length) { return length > 0 && length <= kMaxCoordinate; }

}  // namespace

PdfDocument::~PdfDocument() {
  // Cairo finishes a surface when it goes, and an abandoned PDF must not look whole.
  stream_ = nullptr;
  port_.reset();
  surface_.reset();
}

bool PdfDocument::Start(ITWStream& stream, const IPDFExportPrefs& prefs) {
  stream_ = &stream;
  // Each page sets its own size.
  surface_ = OwnSurface(cairo_pdf_surface_create_for_stream(Receive, this, 1, 1));
  if (!surface_) return false;
  // A preference of 14, or of 0 when unset, gives PDF 1.4; 15 and 17 both give 1.5.
  const bool newest = prefs.GetNumber(kPDFVersion) >= kNewestCairoPdfVersion;
  cairo_pdf_surface_restrict_to_version(surface_.get(),
                                        newest ? CAIRO_PDF_VERSION_1_5 : CAIRO_PDF_VERSION_1_4);
  images_.emplace(prefs);
  return true;
}

void PdfDocument::BeginDocument(const IDocument& document) {
  // Only the first document names the PDF; later ones in the same export change nothing.
  if (std::exchange(titled_, true)) return;
  const WideString& title = document.GetInfo().title;
  cairo_pdf_surface_set_metadata(surface_.get(), CAIRO_PDF_METADATA_TITLE,
                                 ToCairoText(title.empty() ? document.GetName() : title).c_str());
}

PlexoPort* PdfDocument::BeginPage(TWReal width, TWReal height) {
  if (!IsPageSide(width) || !IsPageSide(height)) return nullptr;
  cairo_pdf_surface_set_size(surface_.get(), width, height);
  return &port_.emplace(surface_.get(), *images_);
}

bool PdfDocument::EndPage() {
  // Read before the port goes. A page with a drawing error is still shown and its pictures turned
  // over, but it is not flushed here and the caller gets false.
  const bool drawn = port_->GetPendingError() == GraphicsError::kNone;
  port_.reset();
  cairo_surface_show_page(surface_.get());
  images_->TurnPage();
  return drawn && Flush();
}

bool PdfDocument::Finish() {
  // Finishing sends the last bytes through Receive, so the flush has to follow it.
  cairo_surface_finish(surface_.get());
  return Flush();
}

/// Cairo is never told of a failed write: the stream remembers it, and Cairo has nothing to undo.
cairo_status_t PdfDocument::Receive(void* self, const unsigned char* bytes, unsigned count) {
  auto& document = *static_cast<PdfDocument*>(self);
  if (!document.stream_) return CAIRO_STATUS_SUCCESS;
  document.pending_.append(reinterpret_cast<const char*>(bytes), count);
  if (document.pending_.size() >= kStreamBlockSize) document.Flush();
  return CAIRO_STATUS_SUCCESS;
}

bool PdfDocument::Flush() {
  const bool written = stream_->Write(pending_);
  // Emptied after a failed write too, so the same bytes are not offered again.
  pending_.clear();
  return written && cairo_surface_status(surface_.get()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace headless
