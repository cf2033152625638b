/*
 * Converts script values into typed fields and reads whole parameters of a request. The value
 * readers go through `Store`, which writes a field only when the conversion gave something. The
 * parameter readers below build on them: they fetch from the request first, and some attach a
 * failure to the parameter it came from.
 */
#include "api/scripting/script_records.h"

#include "api/scripting/script_ids.h"

namespace brod {
namespace {

constexpr std::pair<ScriptID, JpegQuality> kQualities[] = {
    {script_enum::kMinimumQuality, JpegQuality::kMinimum},
    {script_enum::kLowQuality, JpegQuality::kLow},
    {script_enum::kMediumQuality, JpegQuality::kMedium},
    {script_enum::kHighQuality, JpegQuality::kHigh},
    {script_enum::kMaximumQuality, JpegQuality::kMaximum}};

/// `found` is a pointer or an optional value.
template <class Found, class Field>
ErrorCode Store(const Found& found, Field& field, ErrorCode otherwise = kInvalidScriptParameter) {
  // Returning before the assignment lets a caller's default survive a failed read.
  if (!found) return otherwise;
  field = *found;
  return kSuccess;
}

/// Nothing unless `value` is a list that starts with two texts.
std::optional<TextPair> GetLeadingTexts(const ScriptData& value) {
  const auto* list = value.As<ScriptList>();
  // The size is tested before either index is used. Longer lists pass: {"a", "b", 3} gives "a" and
  // "b".
  if (!list || list->size() < 2) return std::nullopt;
  const auto* first = (*list)[0].As<WideString>();
  const auto* second = (*list)[1].As<WideString>();
  if (!first || !second) return std::nullopt;
  return TextPair(*first, *second);
}

}  // namespace

ErrorCode ReadScriptValue(const ScriptData& value, bool& field) {
  return Store(value.GetBoolean(), field);
}

ErrorCode ReadScriptValue(const ScriptData& value, std::int32_t& field) {
  return Store(value.GetInt32(), field);
}

ErrorCode ReadScriptValue(const ScriptData& value, double& field) {
  return Store(value.GetReal(), field);
}

ErrorCode ReadScriptValue(const ScriptData& value, WideString& field) {
  return Store(value.As<WideString>(), field);
}

ErrorCode ReadScriptValue(const ScriptData& value, LXTime& field) {
  return Store(value.As<LXTime>(), field);
}

ErrorCode ReadScriptFile(const ScriptData& value, const ScriptContext& context, LXFile& field) {
  return Store(value.GetFile(context), field);
}

ErrorCode ReadScriptCount(const ScriptData& value, std::int32_t least, ErrorCode tooSmall,
                          std::uint32_t& field) {
  std::int32_t count = 0;
  BROD_TRY(ReadScriptValue(value, count));
  // Compared while still signed. With a `least` of 0, -1 is refused here; the cast below would
  // turn it into 4294967295.
  if (count < least) return tooSmall;
  field = static_cast<std::uint32_t>(count);
  return kSuccess;
}

// An enumeration is looked up in `kQualities`, and anything else is read as a word. An unknown
// enumeration and an unknown word give the same error, but a value that is neither, such as a
// list, answers `kInvalidScriptParameter`.
ErrorCode ParseJpegQualityValue(const ScriptData& value, JpegQuality& quality) {
  if (const auto* id = value.As<ScriptID>()) {
    return Store(FindEnumerator(kQualities, *id), quality, kInvalidJpegQualityErr);
  }
  return ReadScriptWord(value, ParseJpegQualityWord, kInvalidJpegQualityErr, quality);
}

std::optional<TextPair> GetTextPair(const ScriptData& value) {
  const auto* list = value.As<ScriptList>();
  // The exact size is what sets this apart from a metadata entry, which may carry more after its
  // two texts.
  return list && list->size() == 2 ? GetLeadingTexts(value) : std::nullopt;
}

// The walk stops at the first entry that is malformed or that `store` refuses, and the error is
// reported at the metadata parameter. Entries before it have already been stored by then, so a
// failure can leave the caller's target partly filled.
ErrorCode ReadMetadataParameter(IScriptRequestData& request,
                                const std::function<ErrorCode(const TextPair&)>& store) {
  return ReadRecordParameter(request, script_parameter::kMetadata, [&](const ScriptList& entries) {
    for (const ScriptData& entry : entries) {
      const std::optional<TextPair> texts = GetLeadingTexts(entry);
      BROD_TRY(texts ? store(*texts) : kInvalidScriptParameter);
    }
    return kSuccess;
  });
}

ErrorCode ReadOptionalBoolean(IScriptRequestData& request, ScriptID parameter, bool& field) {
  const ScriptData* value = request.ExtractParameter(parameter);
  // An absent parameter counts as success. Only one that is present and unreadable reaches the
  // report below.
  if (!value || ReadScriptValue(*value, field) == kSuccess) return kSuccess;
  return request.ReportParameterError(parameter);
}

std::optional<std::int32_t> GetIntegerParameter(const IScriptRequestData& request,
                                                ScriptID parameter) {
  const ScriptData* value = request.ExtractParameter(parameter);
  // Absent and unreadable look alike to the caller; `RequireParameters` can tell them apart
  // beforehand.
  return value ? value->GetInt32() : std::nullopt;
}

std::optional<LXFile> GetFileParameter(const IScriptRequestData& request, ScriptID parameter) {
  const ScriptData* value = request.ExtractParameter(parameter);
  return value ? value->GetFile(request.GetRequestContext()) : std::nullopt;
}

ErrorCode RequireParameters(IScriptRequestData& request,
                            std::initializer_list<ScriptID> parameters) {
  // Checks presence alone, not the kind of value. With two missing, the one listed first is
  // reported, so the caller's order decides the message.
  for (const ScriptID parameter : parameters) {
    if (!request.ExtractParameter(parameter)) return request.ReportMissingParameter(parameter);
  }
  return kSuccess;
}

ErrorCode BlameOutputParameter(IScriptRequestData& request, ScriptID parameter, ErrorCode code) {
  return code == kOutputIsInput ? request.ReportParameterError(parameter, code) : code;
}

}  // namespace brod
