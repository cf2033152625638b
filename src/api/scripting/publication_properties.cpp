#include "api/scripting/publication_properties.h"

#include <algorithm>
#include <span>

#include "api/scripting/script_ids.h"
#include "api/scripting/script_records.h"

namespace brod {
namespace {

using Facade::JobOrientation;

struct Reader : PublicationDraft {
  const ScriptContext& context;
  /// A side waits here until its partner comes.
  std::uint32_t wide = 0;
  std::uint32_t narrow = 0;
};

constexpr std::pair<ScriptID, JobOrientation> kJobOrientations[] = {
    {script_enum::kPortrait, JobOrientation::kPortrait},
    {script_enum::kLandscape, JobOrientation::kLandscape},
    {script_enum::kFromArticles, JobOrientation::kFromArticles}};

ErrorCode AddCompleteDimension(Reader& reader) {
  if (reader.wide == 0 || reader.narrow == 0) return kSuccess;
  const std::uint32_t wide = std::exchange(reader.wide, 0);
  const std::uint32_t narrow = std::exchange(reader.narrow, 0);
  return reader.facade.AddVellumJobTargetDimension(reader.job, std::max(wide, narrow),
                                                   std::min(wide, narrow));
}

ErrorCode ReadWideDimension(Reader& reader, const ScriptData& value) {
  BROD_TRY(ReadScriptCount(value, 0, kInvalidWideDimensionErr, reader.wide));
  return AddCompleteDimension(reader);
}

ErrorCode ReadNarrowDimension(Reader& reader, const ScriptData& value) {
  BROD_TRY(ReadScriptCount(value, 0, kInvalidNarrowDimensionErr, reader.narrow));
  return AddCompleteDimension(reader);
}

template <auto kSetter>
ErrorCode ReadDate(Reader& reader, const ScriptData& value) {
  LXTime time;
  BROD_TRY(ReadScriptValue(value, time));
  return (reader.facade.*kSetter)(reader.metadata, time);
}

ErrorCode ReadOrientation(Reader& reader, const ScriptData& value) {
  const auto* id = value.As<ScriptID>();
  if (!id) return kSuccess;
  return reader.facade.SetVellumJobOrientation(
      reader.job, FindEnumerator(kJobOrientations, *id).value_or(JobOrientation::kBoth));
}

ErrorCode ReadBindingDirection(Reader& reader, const ScriptData& value) {
  const auto* id = value.As<ScriptID>();
  if (!id) return kSuccess;
  const bool right = *id == script_enum::kRightBinding;
  return reader.facade.SetVellumJobBindingDirection(
      reader.job, right ? BindingDirection::kRight : BindingDirection::kLeft);
}

/// The map ends before the first element that is no pair of texts.
ErrorCode ReadNameMap(Reader& reader, const ScriptData& value) {
  const auto* entries = value.As<ScriptList>();
  if (!entries) return kInvalidScriptParameter;
  const ObjectPtr map = reader.facade.CreateDictionary();
  for (const ScriptData& entry : *entries) {
    const std::optional<TextPair> names = GetTextPair(entry);
    if (!names) break;
    SetDictString(map, names->first, names->second);
  }
  return reader.facade.SetVellumJobContentStackIdMap(reader.job, map);
}

/// The list ends before the first element that is no file.
ErrorCode ReadFolders(Reader& reader, const ScriptData& value) {
  const auto* list = value.As<ScriptList>();
  for (const ScriptData& element : list ? std::span(*list) : std::span(&value, 1)) {
    const std::optional<LXFile> folder = element.GetFile(reader.context);
    if (!folder) break;
    BROD_TRY(reader.facade.AddVellumJobFolder(reader.job, *folder));
  }
  return kSuccess;
}

constexpr RecordKey<Reader> kKeys[] = {
    {u"widedimension", ReadWideDimension},
    {u"widedimensions", ReadWideDimension},
    {u"narrowdimension", ReadNarrowDimension},
    {u"narrowdimensions", ReadNarrowDimension},
    {u"creationdate", ReadDate<&Facade::IBroadsheetFacade::SetMetadataDate>},
    {u"updatedate", ReadDate<&Facade::IBroadsheetFacade::SetMetadataLastUpdated>},
    {u"orientation", ReadOrientation},
    {u"bindingdirection", ReadBindingDirection},
    {u"csidmap", ReadNameMap},
    {u"directoriestopackage", ReadFolders},
};

}  // namespace

ErrorCode ParseVellumPropertiesRecord(const ScriptContext& context, const ScriptList& record,
                                      const PublicationDraft& draft) {
  Reader reader{draft, context};
  return WalkRecord(record, [&](WideView key, const ScriptData& value) {
    return ApplyKey(kKeys, key, reader, value);
  });
}

}  // namespace brod
