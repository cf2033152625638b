#pragma once

// Reading the values and records of a script request. A value of the wrong kind answers
// `kInvalidScriptParameter` and leaves its field alone.

#include <functional>
#include <utility>

#include "host/script_provider.h"
#include "shared/error_codes.h"
#include "shared/export_options.h"
#include "shared/word_table.h"

namespace brod {

ErrorCode ReadScriptValue(const ScriptData& value, bool& field);
ErrorCode ReadScriptValue(const ScriptData& value, std::int32_t& field);
ErrorCode ReadScriptValue(const ScriptData& value, double& field);
ErrorCode ReadScriptValue(const ScriptData& value, WideString& field);
ErrorCode ReadScriptValue(const ScriptData& value, LXTime& field);
ErrorCode ReadScriptFile(const ScriptData& value, const ScriptContext& context, LXFile& field);
/// An integer of at least `least`; a smaller one answers `tooSmall`.
ErrorCode ReadScriptCount(const ScriptData& value, std::int32_t least, ErrorCode tooSmall,
                          std::uint32_t& field);

/// A text that `parse` knows; any other answers `unknown`.
template <class Value>
ErrorCode ReadScriptWord(const ScriptData& value, std::optional<Value> (*parse)(WideView),
                         ErrorCode unknown, Value& field) {
  WideString word;
  BROD_TRY(ReadScriptValue(value, word));
  const std::optional<Value> parsed = parse(word);
  if (!parsed) return unknown;
  field = *parsed;
  return kSuccess;
}

/// An enumeration or a word; one that is no quality answers `kInvalidJpegQualityErr`.
ErrorCode ParseJpegQualityValue(const ScriptData& value, JpegQuality& quality);

/// What a table of enumeration values gives for `id`.
template <class Value, std::size_t N>
std::optional<Value> FindEnumerator(const std::pair<ScriptID, Value> (&table)[N], ScriptID id) {
  for (const auto& [candidate, value] : table) {
    if (candidate == id) return value;
  }
  return std::nullopt;
}

using TextPair = std::pair<WideString, WideString>;

/// Nothing unless `value` is a list of exactly two texts.
std::optional<TextPair> GetTextPair(const ScriptData& value);

/// Calls `apply` with each entry's key, in lower case, and its value, until a call fails. An entry
/// that is no pair answers `kInvalidArgumentErr`.
template <class Apply>
ErrorCode WalkRecord(const ScriptList& record, Apply apply) {
  for (const ScriptData& entry : record) {
    const auto* pair = entry.As<ScriptList>();
    if (!pair || pair->size() != 2) return kInvalidArgumentErr;
    WideString key;
    BROD_TRY(ReadScriptValue(pair->front(), key));
    BROD_TRY(apply(ToLower(key), pair->back()));
  }
  return kSuccess;
}

/// A row of a table of keys: what the key's value does to a `Target`.
template <class Target>
using RecordKey = Word<ErrorCode (*)(Target&, const ScriptData&)>;

/// Applies the row for `key`. A key without a row is ignored.
template <class Target, std::size_t N>
ErrorCode ApplyKey(const RecordKey<Target> (&keys)[N], WideView key, Target& target,
                   const ScriptData& value) {
  const auto apply = FindValue(keys, key);
  return apply ? (*apply)(target, value) : kSuccess;
}

/// Hands `parse` the record that the parameter holds, if it holds one.
template <class Parse>
ErrorCode ReadRecordParameter(IScriptRequestData& request, ScriptID parameter, Parse parse) {
  const auto* record = request.ExtractAs<ScriptList>(parameter);
  const ErrorCode code = record ? parse(*record) : kSuccess;
  return code == kSuccess ? code : request.ReportParameterError(parameter, code);
}

/// Hands `store` the key and the text of each entry of the request's metadata, if that is a list.
ErrorCode ReadMetadataParameter(IScriptRequestData& request,
                                const std::function<ErrorCode(const TextPair&)>& store);

/// A boolean parameter that may be absent, when `field` keeps its value. One of another kind is
/// reported as the parameter's error.
ErrorCode ReadOptionalBoolean(IScriptRequestData& request, ScriptID parameter, bool& field);

// These give nothing when the parameter is absent or cannot be read as their kind.
std::optional<std::int32_t> GetIntegerParameter(const IScriptRequestData& request,
                                                ScriptID parameter);
std::optional<LXFile> GetFileParameter(const IScriptRequestData& request, ScriptID parameter);

/// Reports an output that is one of the inputs (`kOutputIsInput`) at `parameter`, and answers any
/// other code as it is.
ErrorCode BlameOutputParameter(IScriptRequestData& request, ScriptID parameter, ErrorCode code);

/// Reports the first of `parameters` that the request does not carry.
ErrorCode RequireParameters(IScriptRequestData& request,
                            std::initializer_list<ScriptID> parameters);

}  // namespace brod
