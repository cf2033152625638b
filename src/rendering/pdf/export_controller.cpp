/*
 * Holds the state of one PDF export, from opening its target to committing the file. BeginExport
 * prepares the steps and starts the PDF on the caller's stream or on a file that it opens itself.
 * NextStep then hands out the steps while watching for a cancel, and EndExport commits or drops
 * the result and releases everything. A set `pdf_` marks an export that is running.
 */
#include "rendering/pdf/export_controller.h"

#include "host/commands.h"
#include "host/file_system.h"
#include "host/hierarchy.h"
#include "host/object_model.h"
#include "host/translation.h"
#include "shared/error_codes.h"

namespace brod {
namespace {

/// How the host is to draw for a PDF with the fixed preferences.
constexpr ViewPortSetting kViewPortSettings[] = {
    {ViewPortAttr{0x6602}, 1},  {ViewPortAttr{0x2504}, 0}, {ViewPortAttr{0x2505}, 1},
    {ViewPortAttr{0x6601}, 1},  {ViewPortAttr{0x2502}, 0}, {ViewPortAttr{0xA03}, 0},
    {ViewPortAttr{0x10001}, 0}, {ViewPortAttr{0x2501}, 1}, {ViewPortAttr{0x10802}, 200},
    {ViewPortAttr{0xA0C}, 3},
};

/// "3" for a page, and "2-3" for a spread of several.
WideString PageRangeName(UIDRef entry) {
  const auto& hierarchy = host::Hierarchy();
  // The first and last page give the name, so a spread must have at least one.
  const UIDList pages =
      hierarchy.GetKind(entry) == ItemKind::kSpread ? hierarchy.GetChildren(entry) : UIDList{entry};
  const WideString first = entry.database->GetPageName(pages.front());
  return pages.size() == 1 ? first : first + u"-" + entry.database->GetPageName(pages.back());
}

}  // namespace

ErrorCode QLM_PDFExportController::BeginExport(PDFExportMode mode) {
  // The mode is not cleared by EndExport, so a controller serves a single export and refuses a
  // second beginning.
  if (mode_) return kFailure;
  mode_ = mode;
  const UIDList& entries = Query<ICommand>(this)->GetItemList();
  if (entries.empty()) return kInvalidArgumentErr;
  steps_.emplace(mode, entries, *Query<QLM_PDFExportData>(this));

  const IOutputTarget::Target& target = Query<IOutputTarget>(this)->Get();
  // With a caller's stream `file_` and `fileStream_` stay empty, which tells Commit that there is
  // nothing to close.
  if (const auto* stream = std::get_if<ITWStream*>(&target)) return StartPDF(**stream);
  BROD_TRY(OpenFile(std::get<LXFile>(target)));
  return StartPDF(*fileStream_);
}

ErrorCode QLM_PDFExportController::OpenFile(const LXFile& file) {
  if (file.Exists() && file.IsReadOnly()) return kReadOnlyPDFErr;
  // The code depends on whether a file was there: one that could not be replaced, or one that
  // could not be written at all.
  if (!file_.emplace(file)) return file.Exists() ? kCannotReplacePDFErr : kCannotWritePDFErr;
  fileStream_ = host::Files().OpenWrite(file_->Path());
  return fileStream_ ? kSuccess : kCannotWritePDFErr;
}

ErrorCode QLM_PDFExportController::StartPDF(ITWStream& stream) {
  auto pdf = host::CreateObject<IPDFDocument>(kPDFExportClass);
  const auto attributes = Query<IViewPortAttributes>(pdf);
  if (!attributes) return kNoPDFPortErr;
  attributes->Initialize();
  attributes->SetAttrs(kViewPortSettings);
  attributes->SetAttr(kDisallowImageCropAttr,
                      Query<QLM_PDFExportData>(this)->GetDisallowImageCrop());

  if (!pdf->Start(stream, *Query<IPDFExportPrefs>(this))) return kCannotWritePDFErr;
  // Set only once the start has succeeded, so after any earlier return NextStep and Commit still
  // find no PDF.
  pdf_ = std::move(pdf);
  return kSuccess;
}

ErrorCode QLM_PDFExportController::NextStep(PDFExportStep& step) {
  // `pdf_` is tested first, and as BeginExport fills `steps_` before it, the steps exist whenever
  // it is set.
  if (pdf_ && host::CheckCancelled() == kSuccess) return steps_->Next(step);
  step = {};
  // Releases the file and stream at once. EndExport can be called again afterwards, as its resets
  // do nothing on empty members.
  BROD_TRY(EndExport(false));
  return kCancel;
}

TWString QLM_PDFExportController::GetProgressString() const {
  if (!steps_) return {};
  if (mode_ == PDFExportMode::kItems) return host::Translate(u"kExportingPageContent");
  // Nothing is upcoming after the last entry, and the text then speaks of the document's end.
  const UIDRef entry = steps_->Upcoming();
  return entry ? host::Translate(u"kExportingPage", {PageRangeName(entry)})
               : host::Translate(u"kStreamingDocumentEpilogue");
}

ErrorCode QLM_PDFExportController::EndExport(bool success) {
  // Runs after Commit has returned, so the stream and file are still there for it. The PDF goes
  // before the stream it writes to, and the stream before its file.
  const ScopeExit release([this] {
    pdf_ = nullptr;
    fileStream_.reset();
    file_.reset();
  });
  return success ? Commit() : kSuccess;
}

ErrorCode QLM_PDFExportController::Commit() {
  if (!pdf_) return kNoPDFPortErr;
  if (!pdf_->Finish()) return kCannotWritePDFErr;
  // The last point at which a cancel still counts: the PDF is finished, but its file is not yet
  // committed.
  BROD_TRY(host::CheckCancelled());
  // The stream is closed first, and if that fails the file is not committed. A caller's stream is
  // left open.
  return !file_ || (fileStream_->Close() && file_->Commit()) ? kSuccess : kCannotWritePDFErr;
}

}  // namespace brod
