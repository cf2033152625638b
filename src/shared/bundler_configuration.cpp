#include "shared/bundler_configuration.h"

#include "shared/configuration_file.h"
#include "shared/word_table.h"

namespace brod {
namespace {

constexpr Word<bool BundlerConfigurationFile::*> kSwitches[] = {
    {u"reuseslideassets", &BundlerConfigurationFile::ReuseSlideAssets},
    {u"includeRasterPreviewForPDFAssets",
     &BundlerConfigurationFile::IncludeRasterPreviewForPDFAssets},
    {u"showXHTMLParseErrors", &BundlerConfigurationFile::ShowXHTMLParseErrors},
    {u"generateVersion16Manifest", &BundlerConfigurationFile::GenerateVersion16Manifest},
    {u"generateWebviewScrollableContent",
     &BundlerConfigurationFile::GenerateWebviewScrollableContent},
    {u"generateLegacySlideshow", &BundlerConfigurationFile::GenerateLegacySlideshow},
};

constexpr Word<TallImageHandling> kTallImageWords[] = {
    {u"allow", TallImageHandling::kAllow},
    {u"chop", TallImageHandling::kChop},
    {u"truncate", TallImageHandling::kTruncate},
};

std::optional<BundlerConfigurationFile> instance;

BundlerConfigurationFile Load() {
  const ConfigurationFile file = ConfigurationFile::InAppFolder(u"Bundler.config");
  BundlerConfigurationFile settings;
  for (const auto& [key, field] : kSwitches) {
    settings.*field = file.GetBool(key).value_or(settings.*field);
  }
  settings.TallImageHandling =
      FindValue(kTallImageWords, ToLower(file.GetString(u"tallimagehandling").value_or(u"")));
  return settings;
}

}  // namespace

const BundlerConfigurationFile& BundlerConfigurationFile::Instance() {
  if (!instance) instance = Load();
  return *instance;
}

void BundlerConfigurationFile::Forget() { instance.reset(); }

}  // namespace brod
