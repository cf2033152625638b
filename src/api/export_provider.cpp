/*
 * Answers the host's export calls for one article format. ExportToStream hands a matching request
 * to AskAndExport, which in the full user interface first lets the user edit the document's stored
 * preferences; RunArticleExport then puts a signal before and after the export itself. Dialog and
 * export are linked through the document alone: the dialog's choice is stored there, and
 * ExportWithPreferences reads it back. ExportToStream returns nothing, so ReportFailure turns an
 * error code into an alert or into the host's global error code.
 */
#include "api/export_provider.h"

#include "api/export_preferences.h"
#include "api/facade.h"
#include "api/scripting/export_report.h"
#include "host/alerts.h"
#include "host/dialogs.h"
#include "host/error_utils.h"
#include "shared/error_codes.h"
#include "shared/export_warnings.h"
#include "shared/word_table.h"

namespace brod {
namespace {

constexpr WideView kArticleExtension = u"article";

// The last word of each table also stands for the numbers that have none.
constexpr Word<ExportFormatChoice> kFormatWords[] = {{u"jpg", ExportFormatChoice::kJpeg},
                                                     {u"png", ExportFormatChoice::kPng},
                                                     {u"auto", ExportFormatChoice::kAutomatic},
                                                     {u"pdf", ExportFormatChoice::kPdf}};
// The order matters: "high" stands after "max" because the last row is also the fallback, so
// sorting the rows by quality would change what an unknown number exports as.
constexpr Word<ExportQualityChoice> kQualityWords[] = {{u"min", ExportQualityChoice::kMinimum},
                                                       {u"low", ExportQualityChoice::kLow},
                                                       {u"med", ExportQualityChoice::kMedium},
                                                       {u"max", ExportQualityChoice::kMaximum},
                                                       {u"high", ExportQualityChoice::kHigh}};

// FindWord gives an empty view for a choice without a row, and row N - 1 then answers. For the
// four format rows that is index 3, "pdf".
template <class Choice, std::size_t N>
WideView WordOrLast(const Word<Choice> (&table)[N], Choice choice) {
  const WideView word = FindWord(table, choice);
  return word.empty() ? table[N - 1].first : word;
}

ObjectPtr BuildArticleExportDictionary(Facade::IBroadsheetFacade& facade,
                                       const ArticleExportChoices& choices) {
  ObjectPtr options = facade.CreateDictionary();
  SetDictString(options, u"AssetFormat", WordOrLast(kFormatWords, choices.AssetFormat));
  // The two sizes also settle the orientation later: 1024 by 768 is exported as landscape, but 768
  // by 768 as portrait, since the width must be the greater one.
  SetDictInt(options, u"Width", choices.Width);
  SetDictInt(options, u"Height", choices.Height);
  SetDictString(options, u"JPEGQuality", WordOrLast(kQualityWords, choices.JPEGQuality));
  SetDictString(options, u"SmoothScrolling", choices.SmoothScrolling ? u"always" : u"none");
  SetDictBool(options, u"IsFlattened", choices.IsFlattened);
  SetDictString(options, u"Layout", choices.Layout);
  return options;
}

// Reads the preferences from the document at the moment of export, so a choice that the dialog has
// just stored takes effect.
ErrorCode ExportWithPreferences(IDocument& document, const ExportDetails& details) {
  const auto preferences = host::QueryPreferences<IQLMArticleExportPrefs>(document);
  const auto facade = host::QueryUtils<Facade::IBroadsheetFacade2>();
  if (!preferences || !facade) return kFailure;
  const ObjectPtr options = BuildArticleExportDictionary(*facade, preferences->Get());
  // This depends on the call and not on the stored preferences, so it is added after they have
  // been translated.
  SetDictBool(options, u"ShowProgressBar", details.mode == UserInterfaceMode::kFull);
  return facade->ExportDocumentWithDictionary(&document, options, details.file);
}

std::unique_ptr<IDialog> CreateArticleExportDialog() {
  std::unique_ptr<IDialog> dialog = host::Dialogs().CreateDialog(kArticleExportDialogView);
  // Looking for the view may leave an error, and that would keep the choice from being stored.
  ErrorUtils::TWSetGlobalErrorCode(kSuccess);
  return dialog;
}

/// `kCancel` when the user cancels. Otherwise the choice is stored with the document.
ErrorCode RunArticleExportDialog(IDialog& dialog, IDocument& document) {
  const auto shown = Query<IQLMArticleExportPrefs>(dialog.Panel());
  const auto stored = host::QueryPreferences<IQLMArticleExportPrefs>(document);
  // With nothing to edit or nowhere to read from, no dialog is shown, and kSuccess lets
  // AskAndExport go on to the export.
  if (!shown || !stored) return kSuccess;
  // Must come before RunModal, so that the panel opens with the document's values and not its own.
  shown->CopyFrom(*stored);
  // Leaving here drops the edits, because they exist in the panel until the command below stores
  // them.
  if (dialog.RunModal(document) == DialogAnswer::kCancel) return kCancel;
  return ProcessSetArticleExportPrefsCommand(*shown, document);
}

/// In the full user interface each warning is a notice, as a failure is an alert.
void ReportWarnings(UserInterfaceMode mode) {
  // Taken before the mode is checked, so the texts are fetched in a quiet export too.
  const std::vector<WideString> texts = TakeExportWarningTexts();
  if (mode != UserInterfaceMode::kFull) return;
  for (const WideString& text : texts) CAlert::NoticeAlert(text);
}

void ReportFailure(ErrorCode code, UserInterfaceMode mode) {
  // Whoever cancelled knows it; a cancel has no text to show.
  const TWString text = code == kCancel ? TWString() : ErrorUtils::TWGetErrorString(code);
  // Either the user is told or the host gets the code. An alert clears the global code first;
  // without a text, as for a cancel, the code is set even in the full user interface.
  if (mode == UserInterfaceMode::kFull && !text.empty()) {
    ErrorUtils::TWSetGlobalErrorCode(kSuccess);
    CAlert::ErrorAlert(code, text);
  } else {
    ErrorUtils::TWSetGlobalErrorCode(code);
  }
}

}  // namespace

void QLMArticleExportProvider::ExportToStream(ITWStream& stream, IDocument* document,
                                              WideView formatName, UserInterfaceMode mode) {
  if (!CanExportThisFormat(document, formatName)) return;
  const ErrorCode code = AskAndExport(document, {stream.File(), TWString(formatName), mode});
  if (code != kSuccess) ReportFailure(code, mode);
}

bool QLMArticleExportProvider::CanExportThisFormat(const IDocument* /*document*/,
                                                   WideView formatName) const {
  return formatName == kArticleFormatName;
}

// Index 0 is the one valid index, in step with CountFormats. The name must be the one that
// CanExportThisFormat compares with.
TWString QLMArticleExportProvider::GetFormatName(int index) const {
  return index == 0 ? TWString(kArticleFormatName) : TWString();
}

WideString QLMArticleExportProvider::GetExtension(WideView formatName) const {
  return formatName == kArticleFormatName ? WideString(kArticleExtension) : WideString();
}

ErrorCode QLMArticleExportProvider::AskAndExport(IDocument* document,
                                                 const ExportDetails& details) {
  if (!document) return kNoDocumentErr;
  if (!details.file.HasPath()) return kNoOutputFileErr;
  if (details.mode == UserInterfaceMode::kFull) {
    // The dialog belongs to this block, so it is destroyed before the export starts.
    const std::unique_ptr<IDialog> dialog = CreateArticleExportDialog();
    if (!dialog) return kNoPreferencesDialogErr;
    const ErrorCode answer = RunArticleExportDialog(*dialog, *document);
    if (answer == kCancel) return kSuccess;  // Whoever closed the dialog needs no alert about it.
    BROD_TRY(answer);
  }
  return RunArticleExport(*document, details);
}

// When the first signal is answered with an error, nothing is exported and neither of the later
// signals is sent.
ErrorCode QLMArticleExportProvider::RunArticleExport(IDocument& document,
                                                     const ExportDetails& details) {
  BROD_TRY(SendSignal(kBeforeExportSignal, document, details));
  // Clearing before the export keeps warnings of earlier work out of this export's report.
  ClearExportWarnings();
  const ErrorCode code = ExportWithPreferences(document, details);
  if (code == kSuccess) ReportWarnings(details.mode);
  const ErrorCode answer =
      SendSignal(code == kSuccess ? kAfterExportSignal : kExportFailedSignal, document, details);
  // A failed export keeps its own code, whatever the failure signal answers. After a successful
  // one the answer of the last signal is the result, so this can report an error although the file
  // was exported.
  return code == kSuccess ? answer : code;
}

}  // namespace brod
