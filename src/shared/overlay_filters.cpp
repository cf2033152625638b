#include "shared/overlay_filters.h"

#include <boost/tokenizer.hpp>

#include <algorithm>

#include "shared/configuration_file.h"
#include "shared/word_table.h"

namespace brod {
namespace {

// In both tables, "all" stands for every row.
constexpr Word<DrawPass> kPassWords[] = {
    {u"scrubberpass", DrawPass::kScrubber},
    {u"assetpass", DrawPass::kAsset},
    {u"thumbnailpass", DrawPass::kThumbnail},
    {u"pdfgenerationpass", DrawPass::kPdf},
};

constexpr Word<OverlayKind> kKindWords[] = {
    {u"audio", OverlayKind::kAudio},       {u"audio", OverlayKind::kLegacyAudio},
    {u"video", OverlayKind::kVideo},       {u"slideshow", OverlayKind::kSlideshow},
    {u"imagepan", OverlayKind::kImagePan}, {u"panorama", OverlayKind::kPanorama},
    {u"webview", OverlayKind::kWebView},   {u"hyperlink", OverlayKind::kHyperlink},
    {u"360", OverlayKind::kThreeSixty},    {u"ad", OverlayKind::kAd},
};

constexpr Word<DrawPass> kSuppressionKeys[] = {
    {u"SuppressOverlayTypesForScrubbers", DrawPass::kScrubber},
    {u"SuppressOverlayTypesForAssets", DrawPass::kAsset},
    {u"SuppressOverlayTypesForAssets", DrawPass::kPdf},
    {u"SuppressOverlayTypesForThumbnails", DrawPass::kThumbnail},
};

constexpr Word<bool NativePassSettings::*> kResetKeys[] = {
    {u"ResetHyperlinksToTopState", &NativePassSettings::resetHyperlinks},
    {u"ResetButtonsToTopState", &NativePassSettings::resetButtons},
    {u"ResetSlideshowsToTopState", &NativePassSettings::resetSlideshows},
};

std::vector<WideString> LowerCaseWords(WideView list) {
  const std::string text = ToUtf8(ToLower(list));
  std::vector<WideString> words;
  for (const std::string& word : boost::tokenizer(text, boost::char_separator<char>(", "))) {
    words.push_back(FromUtf8(word));
  }
  return words;
}

template <class Value, std::size_t N>
std::vector<Value> ValuesOf(const Word<Value> (&table)[N], WideView word) {
  std::vector<Value> values;
  for (const auto& [candidate, value] : table) {
    if (word == candidate || word == u"all") values.push_back(value);
  }
  return values;
}

}  // namespace

FPOFilterPtr MakeDefaultFpoFilter() {
  return std::make_shared<SimpleFPOFilter>(OverlayKindSet{OverlayKind::kSlideshow});
}

std::vector<DrawPass> ParsePassList(WideView text) {
  std::vector<DrawPass> passes;
  for (const WideString& word : LowerCaseWords(text)) {
    std::ranges::copy(ValuesOf(kPassWords, word), std::back_inserter(passes));
  }
  return passes;
}

OverlayKindSet ParseOverlayKindList(WideView text) {
  OverlayKindSet kinds;
  for (const WideString& word : LowerCaseWords(text)) {
    if (word.starts_with(u'-')) {
      for (const OverlayKind kind : ValuesOf(kKindWords, word.substr(1))) kinds.erase(kind);
    } else {
      for (const OverlayKind kind : ValuesOf(kKindWords, word)) kinds.insert(kind);
    }
  }
  return kinds;
}

void LoadNativeOverlaysConfig(NativePassSettings& settings, DrawPass pass) {
  const ConfigurationFile file = ConfigurationFile::InAppFolder(u"NativeOverlays.config");
  if (const WideView key = FindWord(kSuppressionKeys, pass); !key.empty()) {
    if (const auto kinds = file.GetString(key))
      settings.suppressedKinds = ParseOverlayKindList(*kinds);
  }
  for (const auto& [key, field] : kResetKeys) {
    if (const auto passes = file.GetString(key)) {
      settings.*field = std::ranges::count(ParsePassList(*passes), pass) > 0;
    }
  }
}

}  // namespace brod
