/*
 * Answers script calls on a page item's overlay settings: storing and listing labels, resetting an
 * overlay to its defaults, and comparing two paths. Method and property IDs are matched here
 * first, and whatever is not recognised goes on to the base class. The handlers read their
 * parameters from the request and leave the actual changes to the overlay settings functions and
 * the label helpers.
 */
#include "api/scripting/overlay_script_provider.h"

#include "api/scripting/overlay_settings.h"
#include "api/scripting/script_records.h"
#include "host/labels.h"
#include "overlays/overlay_properties.h"

namespace brod {
namespace {

using namespace overlay_script;

ErrorCode ListLabelPairsScriptMethod(IScriptRequestData& request) {
  const UIDRef item = request.GetTarget();
  // The shape of the result depends on the key. With a key, it is the text of that one label;
  // without one, or with an empty one, it is a list of key and value pairs.
  if (const auto* key = request.ExtractAs<WideString>(kLabelKeyParameter); key && !key->empty()) {
    request.AppendResult({ReadLabelText(ScriptLabelReader(item), *key)});
    return kSuccess;
  }
  ScriptList pairs;
  for (const auto& [key, value] : host::Labels().GetLabels(item)) {
    pairs.push_back({ScriptList{{key}, {value}}});
  }
  request.AppendResult({std::move(pairs)});
  return kSuccess;
}

ErrorCode ResetOverlayScriptMethod(IScriptRequestData& request) {
  const auto* type = request.ExtractAs<WideString>(kOverlayType);
  if (!type) return request.ReportParameterError(kOverlayType);
  // The type is required, but these two choices are optional and keep the defaults of
  // `OverlayReset` when the script leaves them out.
  OverlayReset choices;
  BROD_TRY(ReadOptionalBoolean(request, kClearAssets, choices.clearsAssets));
  BROD_TRY(ReadOptionalBoolean(request, kClearType, choices.clearsType));
  return ResetOverlayDefaults(request.GetTarget(), *type, choices);
}

ErrorCode PathsEquivalentScriptMethod(IScriptRequestData& request) {
  const auto first = GetFileParameter(request, kFirstPath);
  if (!first) return request.ReportParameterError(kFirstPath);
  const auto second = GetFileParameter(request, kSecondPath);
  if (!second) return request.ReportParameterError(kSecondPath);

  // If either file has no path there is nothing to compare: the call succeeds but appends no
  // result, which a script can tell apart from false.
  if (first->HasPath() && second->HasPath()) {
    // The canonical forms are worked out only when the direct comparison fails, so either kind of
    // match is enough.
    request.AppendResult({first->IsSameAs(*second) || first->Canonical() == second->Canonical()});
  }
  return kSuccess;
}

}  // namespace

ErrorCode BrodOverlayScriptProvider::HandleMethod(ScriptID method, IScriptRequestData& request) {
  if (method == kInsertLabel) return InsertLabelScriptMethod(request);
  if (method == kExtractLabels) return ListLabelPairsScriptMethod(request);
  if (method == kResetOverlay) return ResetOverlayScriptMethod(request);
  if (method == kPathsEquivalent) return PathsEquivalentScriptMethod(request);
  return RepresentScriptProvider::HandleMethod(method, request);
}

ErrorCode BrodOverlayScriptProvider::AccessProperty(ScriptID property,
                                                    IScriptRequestData& request) {
  if (property == kLabel) return AccessLabel(request);
  return RepresentScriptProvider::AccessProperty(property, request);
}

ErrorCode BrodOverlayScriptProvider::InsertLabelScriptMethod(IScriptRequestData& request) {
  // Checked before anything is stored, so an item that cannot hold overlay settings is refused
  // without getting a label.
  if (!HoldsOverlaySettings(request.GetTarget())) return kFailure;
  BROD_TRY(InsertLabel(request));
  // It has just read both. The label is stored, and so the call succeeded; the host's own setting
  // follows it as far as it can.
  (void)PassSettingToHost(request.GetTarget(), *request.ExtractAs<WideString>(kLabelKeyParameter),
                          *request.ExtractAs<WideString>(kLabelValueParameter));
  return kSuccess;
}

}  // namespace brod
