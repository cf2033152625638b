#include "rendering/rasterizer_config.h"

#include "shared/configuration_file.h"
#include "shared/word_table.h"

namespace brod {
namespace {

constexpr Word<DrawPass> kSuppressionKeys[] = {
    {u"SuppressFPOTypesForScrubber", DrawPass::kScrubber},
    {u"SuppressFPOTypesForThumbnails", DrawPass::kThumbnail}};

constexpr Word<Linearization> kLinearizationWords[] = {{u"on", Linearization::kOn},
                                                       {u"off", Linearization::kOff},
                                                       {u"msoonly", Linearization::kMsoOnly}};

}  // namespace

void ApplyRasterizerConfig(DocumentRasterizer& rasterizer, DrawPass pass) {
  const ConfigurationFile settings = LoadRasterizerSettings();
  if (const auto profile = settings.GetString(u"RasterColorProfile")) {
    SetRasterColorProfile(rasterizer, *profile);
  }
  if (const WideView key = FindWord(kSuppressionKeys, pass); !key.empty()) {
    if (const auto kinds = settings.GetString(key)) SetFpoFilterFromList(rasterizer, *kinds);
  }
  const WideString word = ToLower(settings.GetString(u"UseDefaultLinearization").value_or(u""));
  if (const auto mode = FindValue(kLinearizationWords, word)) rasterizer.SetLinearization(*mode);
  if (pass == DrawPass::kAsset) rasterizer.SetFPOFilter(MakeDefaultFpoFilter());
}

void SetFpoFilterFromList(DocumentRasterizer& rasterizer, WideView kinds) {
  rasterizer.SetFPOFilter(std::make_shared<SimpleFPOFilter>(ParseOverlayKindList(kinds)));
}

void SetRasterColorSpace(DocumentRasterizer& rasterizer, bool alpha) {
  rasterizer.SetColorSpace(CreateRgbColorSpace(alpha));
}

void SetRasterAlpha(DocumentRasterizer& rasterizer, bool alpha) {
  const ColorSpacePtr current = rasterizer.GetColorSpace();
  if (!current || !current->profile) return SetRasterColorSpace(rasterizer, alpha);
  rasterizer.SetColorSpace(NewCalColorSpace(current->profile, alpha));
}

void SetRasterColorProfile(DocumentRasterizer& rasterizer, WideView profileName) {
  const ColorSpacePtr current = rasterizer.GetColorSpace();
  const bool alpha = current && current->hasAlpha;
  const ColorProfilePtr profile = host::ColorEngine().FindProfile(ToUtf8(profileName));
  rasterizer.SetColorSpace(profile ? NewCalColorSpace(profile, alpha)
                                   : NewBaseColorSpace(ColorFamily::kRgb, alpha));
}

}  // namespace brod
