/*
 * Gives typed access to the settings stored in an item's script label, and edits label text in
 * which settings stand one after another. The readers build a ScriptLabelReader on each call, so
 * they see the label as it is then. The two Copy functions move settings into a dictionary under
 * the property's own key, and the string functions at the end cut settings out of a default label.
 */
#include "host/labels.h"
#include "host/uri.h"
#include "native/item_queries.h"
#include "overlays/overlay_properties.h"
#include "shared/file_names.h"
#include "shared/word_table.h"

namespace brod {
namespace {

constexpr Word<ContainerAssetFormat> kContainerAssetFormatWords[] = {
    {u"pdf", ContainerAssetFormat::kPdf},
    {u"raster", ContainerAssetFormat::kRaster},
    {u"auto", ContainerAssetFormat::kAuto},
};

}  // namespace

OverlayKind GetPageItemOverlayKind(UIDRef item) {
  return GetOverlayKindFromLabel(ScriptLabelReader(item));
}

bool IsWebViewOverlayContainer(UIDRef item) {
  return ReadLabelBool(ScriptLabelReader(item), property::kWebViewOverlayContainer);
}

bool IsShownBeforePlaying(UIDRef item) {
  return !ReadLabelBool(ScriptLabelReader(item), property::kHideBeforePlaying);
}

bool HasSlideshowInteraction(UIDRef item) {
  const ScriptLabelReader label(item);
  return ReadLabelBool(label, property::kSlideshowSwipeEnabled) ||
         ReadLabelBool(label, property::kTapEnabled) || ReadLabelBool(label, property::kAutoStart);
}

ContainerAssetFormat GetContainerAssetFormat(UIDRef item, ContainerAssetFormat fallback) {
  const WideString word = ReadLabelString(ScriptLabelReader(item), property::kContainerAssetFormat);
  // A word that is not in the table gives the caller's fallback.
  return FindValue(kContainerAssetFormatWords, word).value_or(fallback);
}

WideString ReadSlideshowOverlayId(UIDRef item) {
  return StripInvalidChars(ReadLabelString(ScriptLabelReader(item), property::kSlideshowOverlayID));
}

bool IsLabelMediaWithUrl(UIDRef item) {
  const ScriptLabelReader label(item);
  const OverlayKind kind = GetOverlayKindFromLabel(label);
  // The kind is tested first, so a URL left in the label of another kind of overlay does not make
  // the item media.
  return (kind == OverlayKind::kAudio || kind == OverlayKind::kVideo) &&
         URI::VerifyURI(ReadLabelPathString(label, property::kURL));
}

void CopyNavigationLabelsToDictionary(const ObjectPtr& dictionary, UIDRef item) {
  const ScriptLabelReader label(item);
  CopyLabelBoolToDictionary(label, dictionary, property::kAskFirst);
  CopyLabelBoolToDictionary(label, dictionary, property::kOpenInApp);
}

void CopySlideshowLabelsToDictionary(const ObjectPtr& dictionary, UIDRef item) {
  if (!host::Labels().CanHaveLabels(item)) return;
  const ScriptLabelReader label(item);
  CopyLabelBoolToDictionary(label, dictionary, property::kAutoStart);
  CopyLabelDoubleToDictionary(label, dictionary, property::kAutoStartDelay);
  CopyLabelIntToDictionary(label, dictionary, property::kSlideshowLoopCount);
  CopyLabelBoolToDictionary(label, dictionary, property::kReverseImageOrder);
  CopyLabelBoolToDictionary(label, dictionary, property::kSlideshowSwipeEnabled);
  CopyLabelBoolToDictionary(label, dictionary, property::kTapEnabled);
  CopyLabelDoubleToDictionary(label, dictionary, property::kIntervalDuration);
  CopyLabelBoolToDictionary(label, dictionary, property::kCrossFadeImages);
  CopyLabelDoubleToDictionary(label, dictionary, property::kCrossFadeImagesDelay);
  CopyLabelBoolToDictionary(label, dictionary, property::kSwipeStop);
  CopyLabelBoolToDictionary(label, dictionary, property::kAutoPlayStopAtLast);
  // Unlike the entries above, this one comes from the host's interactivity data and not from the
  // label, and it is inverted: an object hidden until triggered gets false.
  SetDictBool(dictionary, u"DefaultSelected", !host::Interactivity().IsHiddenUntilTriggered(item));
}

// Cuts the first setting that starts with `key` out of `settings` and returns its value. With a
// key of 3 characters at offset 4 and the next separator at offset 9, the value is the 2
// characters from offset 7, and 6 characters are erased, the separator included.
TWString ExtractSettingValue(TWString& settings, WideView key) {
  const std::size_t start = settings.find(key);
  if (start == TWString::npos) return {};
  const std::size_t valueStart = start + key.size();
  // A key that ends the text has no value, and the text is left as it was.
  if (valueStart == settings.size()) return {};

  const std::size_t valueEnd =
      std::min(settings.find_first_of(kSettingSeparators, valueStart), settings.size());
  // The value has to be copied before the erase below, which removes it from `settings`. For the
  // last setting the erase count is one more than what remains, and erase stops at the end of the
  // text.
  TWString value = settings.substr(valueStart, valueEnd - valueStart);
  settings.erase(start, valueEnd + 1 - start);
  return value;
}

bool MayStandInDefaultLabel(WideView legacyKey) {
  return legacyKey.starts_with(u"SS_") || legacyKey.starts_with(u"HL_");
}

TWString WithoutSetting(TWString defaultLabel, WideView key) {
  // An empty key would be found at every position, and the loop below would go on for ever once
  // the text was used up.
  if (key.empty()) return defaultLabel;
  // The search resumes at `start` and not behind it, because the erase has moved the next setting
  // to that very position.
  for (std::size_t start = defaultLabel.find(key); start != TWString::npos;
       start = defaultLabel.find(key, start)) {
    const std::size_t end = defaultLabel.find_first_of(kSettingSeparators, start + key.size());
    defaultLabel.erase(start, end == TWString::npos ? TWString::npos : end + 1 - start);
  }
  return defaultLabel;
}

TWString WithoutLegacySettings(TWString defaultLabel) {
  for (const auto& [legacyKey, currentKey] : LegacyLabelKeyMap()) {
    // Called for its effect on `defaultLabel`; the value is dropped. One call removes one
    // occurrence of the key, whereas WithoutSetting removes them all.
    if (MayStandInDefaultLabel(legacyKey)) ExtractSettingValue(defaultLabel, legacyKey);
  }
  return defaultLabel;
}

}  // namespace brod
