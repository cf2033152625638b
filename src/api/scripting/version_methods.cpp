#include "api/scripting/script_ids.h"
#include "api/scripting/script_methods.h"
#include "api/suite_version.h"
#include "shared/versions.h"

namespace brod {
namespace {

struct NamedVersion {
  ScriptID kind;
  WideString text;
};

WideString FormatSuiteVersion(const SuiteVersion& version) {
  std::vector<WideString> numbers;
  for (const std::uint32_t number : version) numbers.push_back(IntegerText(number));
  return Join(numbers, u".");
}

/// Answers the version whose kind the parameter names, or all of them.
ErrorCode AnswerVersions(IScriptRequestData& request, ScriptID parameter,
                         std::initializer_list<NamedVersion> versions) {
  const auto* asked = request.ExtractAs<ScriptID>(parameter);
  ScriptList texts;
  for (const auto& [kind, text] : versions) {
    if (asked && (*asked == kind || *asked == script_enum::kAllVersions)) texts.push_back({text});
  }
  if (texts.empty()) return request.ReportParameterError(parameter);
  request.AppendResult({texts});
  return kSuccess;
}

}  // namespace

ErrorCode GetViewerVersionsScriptMethod(IScriptRequestData& request) {
  request.AppendResult({ViewerVersionsScriptData()});
  return kSuccess;
}

ErrorCode GetArticleViewerVersionsScriptMethod(IScriptRequestData& request) {
  request.AppendResult({ArticleViewerVersionsScriptData()});
  return kSuccess;
}

ErrorCode GetPlugInVersionsScriptMethod(IScriptRequestData& request) {
  return AnswerVersions(
      request, script_parameter::kPlugInVersionKind,
      {{script_enum::kPlugInVersion, FormatSuiteVersion(kLegacyPlugInVersion)},
       {script_enum::kVellumVersion, FormatVersionTriple(kNewestLegacyFormatVersion)},
       {script_enum::kPlistVersion, FormatVersionTriple(kPlistFormatVersion)}});
}

ErrorCode GetArticleVersionsScriptMethod(IScriptRequestData& request) {
  return AnswerVersions(
      request, script_parameter::kArticleVersionKind,
      {{script_enum::kPlugInVersion, FormatSuiteVersion(kArticlePlugInVersion)},
       {script_enum::kArticleVersion, FormatVersionTriple(kArticleFormatVersion)}});
}

}  // namespace brod
