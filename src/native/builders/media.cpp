/*
 * Builds the dictionaries of audio and video overlays. Both entry points start with one shared
 * step that makes the description, adds the alternative text and sets where the media is and how
 * it starts. That step reads the host's media object or, when the item has none, the item's label.
 * Each entry point then adds the settings of its own kind, and audio also gets an asset list. When
 * a step fails its error is returned, and `out` may by then hold a partly filled description.
 */
#include "host/media.h"

#include <algorithm>

#include "host/labels.h"
#include "host/links.h"
#include "host/uri.h"
#include "native/alt_text.h"
#include "native/asset_files.h"
#include "native/assets/asset_folders.h"
#include "native/builders/builders.h"
#include "native/builders/descriptions.h"
#include "native/overlay_geometry.h"
#include "shared/error_codes.h"

namespace brod {
namespace {

// Older or hand-written settings may sit inside the text of the default label, so its value is
// searched as well as the keys. The search asks only whether the prefix occurs, not which setting
// it belongs to.
bool HasOverlayProperty(UIDRef item) {
  return std::ranges::any_of(host::Labels().GetLabels(item), [](const auto& label) {
    const auto& [key, value] = label;
    return key.starts_with(kLabelKeyPrefix) ||
           (key == kDefaultLabelKey && value.find(kLabelKeyPrefix) != WideString::npos);
  });
}

/// The settings of a movie or sound are on its frame or, when that has none, on the item itself.
ScriptLabelReader FindMediaLabel(UIDRef item) {
  const UIDRef frame = host::Media().GetMediaFrame(item);
  return ScriptLabelReader(HasOverlayProperty(frame) ? frame : item);
}

/// Copies what the label holds, or sets the defaults for an item without any overlay setting.
void CopyLabelsOrDefaults(const ScriptLabelReader& label, const ObjectPtr& description,
                          std::initializer_list<BoolProperty> settings) {
  // Decided once for the item and not for each setting: a single overlay key of any kind sends the
  // whole list through `CopyLabels`, including settings that the label lacks.
  const bool isLabelled = HasOverlayProperty(label.item);
  for (const BoolProperty& setting : settings) {
    if (isLabelled) {
      CopyLabels(label, description, setting);
    } else {
      SetDictBool(description, setting.dictionaryKey, setting.defaultValue);
    }
  }
}

ErrorCode DescribeDeclaredMedia(const ObjectPtr& description, const ScriptLabelReader& label) {
  const WideString url = ReadLabelPathString(label, property::kURL);
  if (!URI::VerifyURI(url)) return kInvalidMediaLocationErr;
  SetDictString(description, u"URL", url);
  CopyLabels(label, description, property::kAutoStart, property::kAutoStartDelay);
  return kSuccess;
}

// A URL on the media wins over a file, and returns before the link or the library is looked at.
// Otherwise the item needs a file from one of those two, or the build fails with
// `kAssetNotFoundErr`.
ErrorCode DescribePlacedMedia(const ObjectPtr& description, const MediaItem& media,
                              const NTXOverlayParams& record, MediaCache& cache) {
  // The delay counts only together with the start on page load. Media with a delay of 5 that does
  // not play on page load gets "AutoStart" false and "AutoStartDelay" 0.0.
  SetDictEntries(description,
                 {{u"AutoStart", media.playsOnPageLoad},
                  {u"AutoStartDelay", media.playsOnPageLoad ? media.pageLoadDelay : 0.0}});
  if (!media.url.empty()) {
    SetDictString(description, u"URL", media.url);
    return kSuccess;
  }

  const LXFile linked = host::Links().GetFile({record.item});
  const auto file = linked.IsFile() ? linked : ResolveLibraryMedia(record, cache);
  if (!file) return kAssetNotFoundErr;
  SetDictFile(description, u"File", *file);

  // The variant is added for movies alone, when the context asks for alternates and the file
  // exists. In other cases the "File" entry set above is enough, and a missing variant is no
  // error.
  const LXFile variant = HighResolutionVariantOf(*file);
  const bool hasVariant =
      media.kind == MediaKind::kMovie && record.context.includeAlternateAssets && variant.IsFile();
  return hasVariant ? AddResolutionKeyedAsset(description, {*file}, {variant}) : kSuccess;
}

ErrorCode BuildMediaOverlay(const PageBuild& build, WideView type, const NTXOverlayParams& record,
                            ObjectPtr& out) {
  // Not the unique name: like-named media pair up in their order.
  out = NewDescription(build, type, record.name, GetOverlayBounds(record));
  AddAltTextToDictionary(out, record);
  const auto media = host::Media().GetMedia(record.item);
  return media ? DescribePlacedMedia(out, *media, record, build.mediaCache)
               : DescribeDeclaredMedia(out, ScriptLabelReader(record.item));
}

}  // namespace

ErrorCode BuildAudioExtras(const PageBuild& build, const NTXOverlayParams& record, ObjectPtr& out) {
  BROD_TRY(BuildMediaOverlay(build, u"Audio", record, out));
  const ScriptLabelReader label = FindMediaLabel(record.item);
  CopyLabelsOrDefaults(label, out, {property::kContinuePlayingInBackground});

  AssetList assets;
  // The list is read from `label.item`, which may be the frame, so that it comes from the same
  // label as the setting copied above.
  BROD_TRY(BuildAssetListFromLabel(out, OverlayKind::kAudio, label.item, record.context, assets));
  // A label that names assets of which none were found is an error. A label without an asset list
  // is fine and gives an empty array.
  if (assets.Count() == 0 && HasLabelValue(label, property::kAssetList)) return kAssetNotFoundErr;
  out->Set(u"AssetList", assets.Array());
  return kSuccess;
}

ErrorCode BuildVideoExtras(const PageBuild& build, const NTXOverlayParams& record, ObjectPtr& out) {
  BROD_TRY(BuildMediaOverlay(build, u"Video", record, out));
  CopyLabelsOrDefaults(FindMediaLabel(record.item), out,
                       {property::kPlayInline, property::kControlsByDefault, property::kAllowPause,
                        property::kHideWhenFinishedPlaying});
  return kSuccess;
}

}  // namespace brod
