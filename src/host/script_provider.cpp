/*
 * Refuses methods and properties by default, and gives derived providers two helpers that reach an
 * object's labels through the label service.
 */
#include "host/script_provider.h"

#include "host/labels.h"

ErrorCode CScriptProvider::HandleMethod(ScriptID, IScriptRequestData&) {
  return kScriptMethodNotSupported;
}

ErrorCode CScriptProvider::AccessProperty(ScriptID, IScriptRequestData&) {
  return kScriptMethodNotSupported;
}

ErrorCode RepresentScriptProvider::AccessLabel(IScriptRequestData& request) {
  const UIDRef target = request.GetTarget();
  // Comes before the split, so that reading and writing both refuse such a target.
  if (!host::Labels().CanHaveLabels(target)) return kFailure;

  const ScriptData* value = request.GetValueToSet();
  if (!value) {
    request.AppendResult({host::Labels().GetDefaultLabel(target)});
    return kSuccess;
  }
  const auto* text = value->As<WideString>();
  return text ? host::Labels().SetLabel(target, kDefaultLabelKey, *text) : kInvalidScriptParameter;
}

ErrorCode RepresentScriptProvider::InsertLabel(IScriptRequestData& request) {
  const auto* key = request.ExtractAs<WideString>(kLabelKeyParameter);
  // A key that is absent, not a text or empty gets the same error; a value may be an empty text.
  if (!key || key->empty()) return request.ReportParameterError(kLabelKeyParameter);
  const auto* value = request.ExtractAs<WideString>(kLabelValueParameter);
  if (!value) return request.ReportParameterError(kLabelValueParameter);
  return host::Labels().SetLabel(request.GetTarget(), *key, *value);
}
