/*
 * Answers script questions about documents: the IDs of the open ones as XML, the layouts of the
 * target document, and the overlays of a pair as a list of records. Each method reads what it
 * needs from the request and appends its answer to it. The question about overlays reads its
 * options with the parser that the exports use, so the same record means the same in both.
 */
#include "api/scripting/export_options_record.h"
#include "api/scripting/layout_info.h"
#include "api/scripting/overlay_records.h"
#include "api/scripting/script_ids.h"
#include "api/scripting/script_methods.h"
#include "api/scripting/script_records.h"
#include "api/scripting/xml_result.h"
#include "export/driver/export_driver.h"
#include "shared/xml_element_scope.h"

namespace brod {
namespace {

namespace parameter = script_parameter;

/// "xmp.iid:1f0c" gives "1f0c".
WideString WithoutScheme(const WideString& id) {
  // Cuts at the first colon, so "a:b:c" gives "b:c", and an ID without a colon comes back whole.
  const std::size_t colon = id.find(u':');
  return colon == WideString::npos ? id : id.substr(colon + 1);
}

WideString GetDocumentInstanceId(const IDocument& document) {
  return WithoutScheme(document.GetInfo().instanceId);
}

/// The last entry of the history is the present state, and so is left out.
WideString GetDocumentPreviousIds(const IDocument& document) {
  const std::vector<WideString>& history = document.GetInfo().history;
  std::vector<WideString> ids;
  // Adding 1 to the index avoids size() - 1, which would wrap around to a huge number for an empty
  // history. Three entries give the first two, and a single one gives none. Blank entries are
  // skipped, so that no two commas meet in the joined text.
  for (std::size_t at = 0; at + 1 < history.size(); ++at) {
    if (!history[at].empty()) ids.push_back(WithoutScheme(history[at]));
  }
  return Join(ids, u",");
}

void WriteDocumentIds(IXMLOutStream& writer) {
  XMLAttributes rootAttributes;
  if (const IDocument* active = host::Documents().GetActiveDocument()) {
    AddUnlessEmpty(rootAttributes, u"activeDocument", GetDocumentInstanceId(*active));
  }
  // Needs a name: an unnamed scope would end with this statement, before the documents are written
  // into the element.
  const XmlElementScope root(writer, u"documents", rootAttributes);
  for (const IDocument* document : host::Documents().GetDocuments()) {
    // The ID is written even when it is empty, so each element has one, while the other two
    // attributes appear only with a value.
    XMLAttributes attributes{{u"id", GetDocumentInstanceId(*document)}};
    AddUnlessEmpty(attributes, u"name", document->GetName());
    AddUnlessEmpty(attributes, u"previousIds", GetDocumentPreviousIds(*document));
    writer.WriteEmptyElement(u"document", attributes);
  }
}

}  // namespace

ErrorCode GetDocumentIdsScriptMethod(IScriptRequestData& request) {
  // If the XML cannot be written, the script gets an empty text and the call still succeeds.
  request.AppendResult({WriteXmlText(WriteDocumentIds).value_or(u"")});
  return kSuccess;
}

ErrorCode GetPageLayoutInfoScriptMethod(IScriptRequestData& request) {
  const IDocument* document = ScriptData{request.GetTarget()}.GetDocument();
  if (!document) return kFailure;
  // Stays true when the script leaves the parameter out.
  bool resolve = true;
  BROD_TRY(ReadOptionalBoolean(request, parameter::kResolveParentPages, resolve));
  request.AppendResult({DescribeLayouts(*document, resolve)});
  return kSuccess;
}

ErrorCode GetArticleOverlaysScriptMethod(IScriptRequestData& request) {
  // Makes sure that both parameters are present, which lets the next two lines use them without a
  // check. Either document may still be null.
  BROD_TRY(
      RequireParameters(request, {parameter::kOverlaysPortrait, parameter::kOverlaysLandscape}));
  IDocument* portrait = request.ExtractParameter(parameter::kOverlaysPortrait)->GetDocument();
  IDocument* landscape = request.ExtractParameter(parameter::kOverlaysLandscape)->GetDocument();

  ArticleExportOptions options;
  ApplyGenerationSettingsDefaults(options);
  BROD_TRY(ReadRecordParameter(request, parameter::kPairOptions, [&](const ScriptList& record) {
    return ParseExportOptionsRecord(options, request.GetRequestContext(), record, nullptr,
                                    ExportMode::kPair);
  }));
  // Two nulls are no error and give no result. The options are read before this, so a faulty
  // record is reported even then.
  if (!portrait && !landscape) return kSuccess;

  OverlayList overlays;
  BROD_TRY(GatherOverlays(portrait, landscape, options, overlays));
  ScriptList records;
  for (const OverlayPtr& overlay : overlays) records.push_back({OverlayToScriptRecord(*overlay)});
  request.AppendResult({std::move(records)});
  return kSuccess;
}

}  // namespace brod
