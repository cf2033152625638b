#include "api/scripting/raster_records.h"

#include <functional>

#include "api/scripting/script_records.h"
#include "rendering/document_rasterizer.h"
#include "rendering/rasterizer_config.h"

namespace brod {
namespace {

using Rasterizer = DocumentRasterizer;

constexpr Word<RasterCompression> kCompressionWords[] = {{u"png", RasterCompression::kPng},
                                                         {u"jpg", RasterCompression::kJpeg},
                                                         {u"jpeg", RasterCompression::kJpeg},
                                                         {u"auto", RasterCompression::kAuto}};

ErrorCode ReadScale(const ScriptData& value, double& scale) {
  BROD_TRY(ReadScriptValue(value, scale));
  return scale > kTolerance ? kSuccess : kFailure;
}

/// Reads a `Value` and hands it to `kSet`, with `leading` before it.
template <class Value, auto kSet, class... Leading>
ErrorCode ReadAndSet(const ScriptData& value, Leading&&... leading) {
  Value read{};
  BROD_TRY(ReadScriptValue(value, read));
  std::invoke(kSet, leading..., read);
  return kSuccess;
}

template <class Value, auto kSet>
ErrorCode Set(Rasterizer& rasterizer, const ScriptData& value) {
  return ReadAndSet<Value, kSet>(value, rasterizer);
}

/// A word that the table lacks is ignored.
template <const auto& kWords, auto kSet>
ErrorCode SetByWord(Rasterizer& rasterizer, const ScriptData& value) {
  WideString word;
  BROD_TRY(ReadScriptValue(value, word));
  if (const auto setting = FindValue(kWords, ToLower(word))) (rasterizer.*kSet)(*setting);
  return kSuccess;
}

ErrorCode SetJpegQuality(Rasterizer& rasterizer, const ScriptData& value) {
  JpegQuality quality{};
  BROD_TRY(ParseJpegQualityValue(value, quality));
  rasterizer.SetJPEGQuality(quality);
  return kSuccess;
}

ErrorCode SetScale(Rasterizer& rasterizer, const ScriptData& value) {
  double scale = 0;
  BROD_TRY(ReadScale(value, scale));
  rasterizer.SetScale(scale);
  return kSuccess;
}

constexpr RecordKey<Rasterizer> kRasterizerKeys[] = {
    {u"compression", SetByWord<kCompressionWords, &Rasterizer::SetCompression>},
    {u"downsampling", SetByWord<kDownsamplingWords, &Rasterizer::SetResampling>},
    {u"jpegquality", SetJpegQuality},
    {u"rasterizationscale", SetScale},
    {u"suppressfpos", Set<bool, &Rasterizer::SetSuppressFPOs>},
    {u"enabledportoptions", Set<std::int32_t, &Rasterizer::SetEnabledPortOptions>},
    {u"disabledportoptions", Set<std::int32_t, &Rasterizer::SetDisabledPortOptions>},
    {u"includealpha", Set<bool, SetRasterAlpha>},
    {u"profile", Set<WideString, SetRasterColorProfile>},
    {u"pngfilters", Set<std::int32_t, &Rasterizer::SetPNGFilterMask>},
    {u"writeplexoimage", Set<bool, &Rasterizer::SetUseHostImageExport>},
    {u"optimizepngs", Set<bool, &Rasterizer::SetPNGOptimization>},
    {u"fpofiltering", Set<WideString, SetFpoFilterFromList>},
};

template <class Value, auto kSet>
ErrorCode Store(const ObjectPtr& dictionary, WideView key, const ScriptData& value) {
  return ReadAndSet<Value, kSet>(value, dictionary, key);
}

ErrorCode StoreScale(const ObjectPtr& dictionary, WideView key, const ScriptData& value) {
  double scale = 0;
  BROD_TRY(ReadScale(value, scale));
  SetDictReal(dictionary, key, scale);
  return kSuccess;
}

/// A script gives these keys in any letter case.
constexpr Word<decltype(&StoreScale)> kFacadeKeys[] = {
    {u"Compression", Store<WideString, SetDictString>},
    {u"Downsampling", Store<WideString, SetDictString>},
    {u"JPEGQuality", Store<WideString, SetDictString>},
    {u"RasterizationScale", StoreScale},
    {u"IncludeAlpha", Store<bool, SetDictBool>},
    {u"ClipItems", Store<bool, SetDictBool>},
    {u"FilterToSpread", Store<bool, SetDictBool>},
    {u"ImageResolution", Store<std::int32_t, SetDictInt>},
    {u"UseDefaultLinearization", Store<bool, SetDictBool>},
    {u"EnabledPortOptions", Store<std::int32_t, SetDictInt>},
    {u"DisabledPortOptions", Store<std::int32_t, SetDictInt>},
    {u"OptimizePNGs", Store<bool, SetDictBool>},
};

}  // namespace

ErrorCode ParseRasterOptionsRecord(DocumentRasterizer& rasterizer, const ScriptList& record) {
  return WalkRecord(record, [&](WideView key, const ScriptData& value) {
    return ApplyKey(kRasterizerKeys, key, rasterizer, value);
  });
}

ErrorCode RasterOptionsToDictionary(const ObjectPtr& dictionary, const ScriptList& record) {
  return WalkRecord(record, [&](WideView key, const ScriptData& value) {
    for (const auto& [option, store] : kFacadeKeys) {
      if (EqualsIgnoringCase(option, key)) return store(dictionary, option, value);
    }
    return kSuccess;
  });
}

}  // namespace brod
