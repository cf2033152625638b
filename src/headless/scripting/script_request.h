/*
 * Holds one script call on its way through a provider: the provider reads the target, context,
 * value and parameters through the interface, and its result or the parameter it blames stays here
 * for the caller.
 */
#pragma once

#include <map>
#include <optional>

#include "host/script_provider.h"

namespace headless {

/// The host fills in the first fields, and the provider's answers fill the rest.
struct ScriptRequest final : IScriptRequestData {
  ScriptContext context;
  UIDRef target;
  std::map<ScriptID, ScriptData> parameters;
  std::optional<ScriptData> valueToSet;

  ScriptData result;
  std::optional<ScriptID> reportedParameter;

  UIDRef GetTarget() const override { return target; }
  const ScriptContext& GetRequestContext() const override { return context; }
  const ScriptData* GetValueToSet() const override { return valueToSet ? &*valueToSet : nullptr; }
  // A second value replaces the first.
  void AppendResult(ScriptData value) override { result = std::move(value); }

  // The pointer leads into the map, so it holds only while that entry stays.
  const ScriptData* ExtractParameter(ScriptID parameter) const override {
    const auto found = parameters.find(parameter);
    return found == parameters.end() ? nullptr : &found->second;
  }

  ErrorCode ReportMissingParameter(ScriptID parameter) override {
    return ReportParameterError(parameter, kInvalidScriptParameter);
  }

  // Notes the parameter and hands the code back unchanged, so a provider can return this call's
  // value directly; the last parameter reported is the one kept.
  ErrorCode ReportParameterError(ScriptID parameter, ErrorCode code) override {
    reportedParameter = parameter;
    return code;
  }
};

}  // namespace headless
