#include "rendering/rasterizer_facade.h"

#include "rendering/facade_options.h"
#include "rendering/rasterizer_config.h"
#include "shared/error_codes.h"
#include "shared/word_table.h"

namespace brod {
namespace {

constexpr Word<RasterCompression> kCompressionWords[] = {{u"auto", RasterCompression::kAuto},
                                                         {u"png", RasterCompression::kPng},
                                                         {u"jpeg", RasterCompression::kJpeg}};

/// The options that can be wrong; the first one that is decides the code.
ErrorCode ApplyCheckedOptions(DocumentRasterizer& rasterizer, const ObjectPtr& options) {
  const auto word = [&](WideView key, const char16_t* fallback) {
    return GetDictString(options, key).value_or(fallback);
  };
  const double scale = GetDictReal(options, u"RasterizationScale").value_or(1);
  const auto resampling = FindValue(kDownsamplingWords, word(u"Downsampling", u"bicubic"));
  const auto compression = FindValue(kCompressionWords, word(u"Compression", u"auto"));
  if (!(scale > 0) || !resampling || !compression) return kInvalidArgumentErr;

  const auto quality = ReadJpegQualityOption(options);
  if (!quality) return kInvalidJpegQualityErr;
  const std::int32_t resolution = GetDictInt(options, u"ImageResolution").value_or(kPointsPerInch);
  if (!IsValidImageResolution(resolution)) return kInvalidArgumentErr;

  rasterizer.SetScale(scale);
  rasterizer.SetResampling(*resampling);
  rasterizer.SetCompression(*compression);
  rasterizer.SetJPEGQuality(*quality);
  rasterizer.SetResolution(resolution);
  return kSuccess;
}

void ApplySwitches(DocumentRasterizer& rasterizer, const ObjectPtr& options) {
  const auto isOn = [&](WideView key, bool fallback) {
    return GetDictBool(options, key).value_or(fallback);
  };
  SetRasterColorSpace(rasterizer, isOn(u"IncludeAlpha", true));
  rasterizer.SetClipItems(isOn(u"ClipItems", true));
  rasterizer.SetFilterToSpread(isOn(u"FilterToSpread", true));
  rasterizer.SetLinearization(isOn(u"UseDefaultLinearization", false) ? Linearization::kOn
                                                                      : Linearization::kOff);
  rasterizer.SetEnabledPortOptions(GetDictInt(options, u"EnabledPortOptions").value_or(0));
  rasterizer.SetDisabledPortOptions(GetDictInt(options, u"DisabledPortOptions").value_or(0));
  rasterizer.SetPNGOptimization(isOn(u"OptimizePNGs", false));
}

}  // namespace

TWRect BroadsheetRasterizerFacade::GetItemsBounds(const UIDList& items) const {
  return UnionItemBounds(items);
}

ErrorCode BroadsheetRasterizerFacade::RasterizeItems(const UIDList& items, std::int32_t width,
                                                     std::int32_t height,
                                                     const std::optional<TWRect>& bounds,
                                                     const ObjectPtr& options,
                                                     ITWStream& stream) const {
  if (items.empty() || width <= 0 || height <= 0) return kInvalidArgumentErr;
  const PixelSize size{static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)};
  return CatchGraphicsErrors([&] {
    const auto rasterizer = CreateDocumentRasterizer();
    BROD_TRY(ApplyCheckedOptions(*rasterizer, options));
    ApplySwitches(*rasterizer, options);
    return rasterizer->RenderItemsToStream(items, size, bounds, stream);
  });
}

}  // namespace brod
