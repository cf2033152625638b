#include <memory>

#include "api/scripting/publication_properties.h"
#include "api/scripting/script_ids.h"
#include "api/scripting/script_methods.h"
#include "api/scripting/script_records.h"
#include "export/package/package_names.h"
#include "host/session.h"
#include "shared/error_codes.h"

namespace brod {
namespace {

namespace parameter = script_parameter;
using Facade::IBroadsheetFacade;

/// Holds a record of the facade, and gives it back through `destroy`.
template <class Record>
auto Own(IBroadsheetFacade& facade, Record* record, void (IBroadsheetFacade::*destroy)(Record*)) {
  const auto giveBack = [&facade, destroy](Record* owned) { (facade.*destroy)(owned); };
  return std::unique_ptr<Record, decltype(giveBack)>(record, giveBack);
}

/// One file stands for a list of one.
ErrorCode ReadArticleEntries(IScriptRequestData& request, ScriptList& entries) {
  const ScriptData* value = request.ExtractParameter(parameter::kArticles);
  if (!value) return request.ReportMissingParameter(parameter::kArticles);
  const auto* list = value->As<ScriptList>();
  if (!list && !value->As<LXFile>()) return request.ReportParameterError(parameter::kArticles);
  entries = list ? *list : ScriptList{*value};
  return kSuccess;
}

ErrorCode AddArticles(IScriptRequestData& request, const ScriptList& entries,
                      const PublicationDraft& draft) {
  for (const ScriptData& entry : entries) {
    const std::optional<LXFile> file = entry.GetFile(request.GetRequestContext());
    if (!file) return request.ReportParameterError(parameter::kArticles);
    BROD_TRY(draft.facade.AddVellumJobArticle(draft.job, *file));
  }
  return kSuccess;
}

ErrorCode Build(const PublicationDraft& draft, PublicationForm form, const LXFile& output) {
  switch (form) {
    case PublicationForm::kPackage:
      return draft.facade.ExportVellumJobToPackage(draft.job, output);
    case PublicationForm::kDirectory:
      return draft.facade.ExportVellumJobToDirectory(draft.job, output / kLegacyIndexName, output);
    case PublicationForm::kDirectoryPackage:
      return draft.facade.ExportVellumJobToDirectoryPackage(draft.job, output);
  }
  return kFailure;
}

}  // namespace

ErrorCode ExportVellumScriptMethod(IScriptRequestData& request, PublicationForm form) {
  BROD_TRY(RequireParameters(request, {parameter::kOutput}));
  const std::optional<LXFile> output = GetFileParameter(request, parameter::kOutput);
  if (!output) return request.ReportParameterError(parameter::kOutput);
  ScriptList articles;
  BROD_TRY(ReadArticleEntries(request, articles));
  BROD_TRY(RequireParameters(request, {parameter::kMetadata}));

  const auto facade = host::QueryUtils<IBroadsheetFacade>();
  const auto metadata = Own(*facade, facade->CreateMetadata(), &IBroadsheetFacade::DeleteMetadata);
  BROD_TRY(ReadMetadataParameter(request, [&](const TextPair& entry) {
    return facade->SetMetadataValue(metadata.get(), entry.first, entry.second);
  }));
  if (articles.empty()) return kInvalidJobErr;

  const auto job = Own(*facade, facade->CreateVellumJob(), &IBroadsheetFacade::DeleteVellumJob);
  const PublicationDraft draft{*facade, job.get(), metadata.get()};
  BROD_TRY(ReadRecordParameter(request, parameter::kProperties, [&](const ScriptList& record) {
    return ParseVellumPropertiesRecord(request.GetRequestContext(), record, draft);
  }));
  BROD_TRY(facade->SetVellumJobMetadata(draft.job, draft.metadata));
  BROD_TRY(AddArticles(request, articles, draft));
  return BlameOutputParameter(request, parameter::kOutput, Build(draft, form, *output));
}

}  // namespace brod
