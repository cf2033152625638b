/*
 * Keeps a document's export choices and changes them through a command.
 * `ProcessSetArticleExportPrefsCommand` copies the choices into the command's data, and `Execute`
 * passes them on to the preferences of the target document.
 */
#include "api/export_preferences.h"

#include "host/error_utils.h"

namespace brod {
namespace {

/// A choice is stored in 16 bits.
template <class Choice>
void XferChoice(IPreferenceStream& stream, std::string_view name, Choice& choice) {
  // One call serves both directions: when writing, the stream takes the number, and when reading
  // it replaces it, after which the choice is set from it.
  auto number = static_cast<std::int16_t>(choice);
  stream.XferInt16(name, number);
  if (stream.IsReading()) choice = static_cast<Choice>(number);
}

}  // namespace

void QLMArticleExportPrefs::Set(const ArticleExportChoices& choices) {
  // Setting equal choices does not mark the preferences as dirty.
  if (choices == choices_) return;
  choices_ = choices;
  host::Preferences().MarkDirty(*this);
}

void QLMArticleExportPrefs::ReadWrite(IPreferenceStream& stream) {
  // Starts from the defaults, so that nothing of the earlier choices mixes with what is read.
  if (stream.IsReading()) choices_ = {};
  stream.XferInt32("width", choices_.Width);
  stream.XferInt32("height", choices_.Height);
  stream.XferBool("smoothScrolling", choices_.SmoothScrolling);
  stream.XferBool("isFlattened", choices_.IsFlattened);
  stream.XferString("layout", choices_.Layout);
  XferChoice(stream, "assetFormat", choices_.AssetFormat);
  XferChoice(stream, "jpegQuality", choices_.JPEGQuality);
}

void SetQLMArticleExportPrefsCommand::SetUpTarget() {
  if (const IDocument* target = Query<ISetQLMArticleExportPrefsCmdData>(this)->GetTarget()) {
    SetTarget(target->GetRoot());
  }
}

ErrorCode SetQLMArticleExportPrefsCommand::Execute() {
  BROD_TRY(ErrorUtils::TWGetGlobalErrorCode());
  const auto data = Query<ISetQLMArticleExportPrefsCmdData>(this);
  // Without a target there is nothing to change, which counts as success, as does a document
  // without these preferences.
  if (!data->GetTarget()) return kSuccess;
  if (const auto preferences = host::QueryPreferences<IQLMArticleExportPrefs>(*data->GetTarget())) {
    preferences->Set(data->GetChoices());
  }
  return kSuccess;
}

ErrorCode ProcessSetArticleExportPrefsCommand(const IQLMArticleExportPrefs& preferences,
                                              IDocument& target) {
  const InterfacePtr<ICommand> command =
      CmdUtils::CreateCommand(kSetArticleExportPrefsCommandClass);
  const auto data = Query<ISetQLMArticleExportPrefsCmdData>(command);
  if (!data) return kFailure;
  data->SetTarget(&target);
  // The data object stores a copy, so later changes to `preferences` do not reach the command.
  data->SetChoices(preferences.Get());
  return CmdUtils::ProcessCommand(*command);
}

}  // namespace brod
