/*
 * Answers the script methods that ask for versions. The two viewer queries pass on ready-made data
 * without reading a parameter. The other two build a list of kinds and texts and leave the choice
 * to `AnswerVersions`, which compares each kind with the one that `AskedKind` reads from the
 * request.
 */
#include "api/scripting/script_ids.h"
#include "api/scripting/script_methods.h"
#include "api/suite_version.h"
#include "shared/versions.h"
#include "shared/word_table.h"

namespace brod {
namespace {

struct NamedVersion {
  ScriptID kind;
  WideString text;
};

/// What a script may write in place of the enumerations, in lower case.
constexpr Word<ScriptID> kVersionKindWords[] = {
    {u"pluginversion", script_enum::kPlugInVersion},
    {u"vellumversion", script_enum::kVellumVersion},
    {u"plistversion", script_enum::kPlistVersion},
    {u"articleversion", script_enum::kArticleVersion},
    {u"all", script_enum::kAllVersions},
};

/// The enumeration that the parameter holds, or the one of its word.
std::optional<ScriptID> AskedKind(const IScriptRequestData& request, ScriptID parameter) {
  const ScriptData* value = request.ExtractParameter(parameter);
  if (!value) return std::nullopt;
  // An enumeration is passed on unchecked; one that fits no row is caught later, when
  // `AnswerVersions` finds no text.
  if (const auto* id = value->As<ScriptID>()) return *id;
  const auto* word = value->As<WideString>();
  // The table is in lower case, so lowering the word makes "PlugInVersion" match "pluginversion".
  return word ? FindValue(kVersionKindWords, ToLower(*word)) : std::nullopt;
}

WideString FormatSuiteVersion(const SuiteVersion& version) {
  std::vector<WideString> numbers;
  for (const std::uint32_t number : version) numbers.push_back(IntegerText(number));
  return Join(numbers, u".");
}

/// Answers the version whose kind the parameter names, or all of them.
ErrorCode AnswerVersions(IScriptRequestData& request, ScriptID parameter,
                         std::initializer_list<NamedVersion> versions) {
  const std::optional<ScriptID> asked = AskedKind(request, parameter);
  ScriptList texts;
  for (const auto& [kind, text] : versions) {
    // Results keep the order of `versions`. For the plug-in query "all" gives three texts and
    // "vellumversion" one.
    if (asked && (*asked == kind || *asked == script_enum::kAllVersions)) texts.push_back({text});
  }
  // Covers an absent parameter, an unknown word and a kind that this method does not offer, such
  // as "articleversion" in the plug-in query.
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
