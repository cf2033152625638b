/*
 * Builds the overlays whose settings come mainly from script labels (360, panorama and ad) as well
 * as the image pan, which works from the item's linked graphic. The label-driven ones share a
 * pattern: start a description with alternative text, store computed values, copy the labels over
 * them, then attach the assets and check their number. The image pan does its checks first and
 * creates its description last.
 */
#include "native/alt_text.h"
#include "native/asset_files.h"
#include "native/assets/asset_folders.h"
#include "native/builders/builders.h"
#include "native/builders/descriptions.h"
#include "native/overlay_geometry.h"
#include "shared/error_codes.h"

namespace brod {
namespace {

using namespace property;

/// The faces of a cube.
constexpr std::size_t kPanoramaImageCount = 6;

ObjectPtr NewLabelDescription(const PageBuild& build, WideView type,
                              const NTXOverlayParams& record) {
  ObjectPtr description = NewDescription(build, type, record.Id(), GetOverlayBounds(record));
  AddAltTextToDictionary(description, record);
  return description;
}

ErrorCode AddLabelAssets(const ObjectPtr& description, const NTXOverlayParams& record,
                         std::size_t minimumCount) {
  AssetList assets;
  BROD_TRY(BuildAssetListFromLabel(description, record.kind, record.item, record.context, assets));
  // The minimum is 1 for a 360, 6 for a panorama and 0 for an ad, which may do without assets.
  if (assets.Count() < minimumCount) return kAssetNotFoundErr;
  description->Set(u"AssetList", assets.Array());
  return kSuccess;
}

/// `bounds` with the size that a text like "300x250" gives; any other text leaves them alone. Each
/// number is the whole of its side of the "x", but for white space.
TWRect ApplySlotSize(const TWRect& bounds, WideView slotSize) {
  // The first "x" divides the text, so in "1x2x3" the second part is "2x3", which is no number,
  // and the bounds stay as they are.
  const std::size_t cross = slotSize.find(u'x');
  if (cross == WideView::npos) return bounds;
  const auto width = ParseInteger(slotSize.substr(0, cross));
  const auto height = ParseInteger(slotSize.substr(cross + 1));
  // An empty optional compares as less than 0, so this one test rejects both text that is no
  // number and negative numbers. The values may be dereferenced below only because of it.
  const bool isSize = width >= 0 && height >= 0;
  return isSize ? TWRect::FromSize(bounds.left, bounds.top, *width, *height) : bounds;
}

}  // namespace

ErrorCode Build360Overlay(const PageBuild& build, const NTXOverlayParams& record, ObjectPtr& out) {
  const ScriptLabelReader label(record.item);
  out = NewLabelDescription(build, u"360", record);
  // Unless the label says otherwise, a sequence that neither loops nor wraps stays on its last
  // image.
  const bool stopsAtLast =
      ReadLabelInt(label, kThreeSixtyLoopCount) >= 0 && !ReadLabelBool(label, kCircularViewEnabled);
  // Has to come before CopyLabels, which lets a stop setting in the label replace the computed
  // one.
  SetDictEntries(out, {{u"IsClockwise", !ReadLabelBool(label, kReverseImageOrder)},
                       {kAutoPlayStopAtLast.dictionaryKey, stopsAtLast}});
  CopyLabels(label, out, kThreeSixtyLoopCount, kAutoStart, kAutoStartDelay, kTapEnabled,
             kThreeSixtySwipeEnabled, kCircularViewEnabled, kAutoPlayStopAtLast, kFramesPerSecond);
  return AddLabelAssets(out, record, 1);
}

ErrorCode BuildPanoramaOverlay(const PageBuild& build, const NTXOverlayParams& record,
                               ObjectPtr& out) {
  out = NewLabelDescription(build, u"Panorama", record);
  CopyLabels(ScriptLabelReader(record.item), out, kUpLimit, kDownLimit, kLeftLimit, kRightLimit,
             kRotateX, kRotateY, kInitialFOV, kMinimumFOV, kMaximumFOV);
  // Fewer than six images cannot cover the cube, so the overlay fails.
  return AddLabelAssets(out, record, kPanoramaImageCount);
}

ErrorCode BuildAdOverlay(const PageBuild& build, const NTXOverlayParams& record, ObjectPtr& out) {
  const ScriptLabelReader label(record.item);
  out = NewLabelDescription(build, u"Ad", record);
  // Replaces the frame's bounds that NewLabelDescription stored. A slot size of "300x250" keeps
  // the top-left corner and makes the overlay 300 wide and 250 high.
  SetDictEntries(
      out,
      {{u"Provider", u"medialets"},
       {u"Bounds", ApplySlotSize(GetOverlayBounds(record), ReadLabelString(label, kSlotsize))}});
  CopyLabels(label, out, kSlotsize, kSlotname, kKeywords, kBlockingKeywords, kKeyValuePairs);
  return AddLabelAssets(out, record, 0);
}

ErrorCode BuildImagePanOverlay(const PageBuild& build, const NTXOverlayParams& record,
                               ObjectPtr& out) {
  // A missing graphic and one that cannot be read give different errors, and both leave `out`
  // untouched.
  const auto file = GetLinkedGraphicFile(record.item);
  if (!file) return kAssetNotFoundErr;
  const auto image = ReadImageFileInfo(*file);
  if (!image) return kAssetUnreadableErr;
  // The variant is looked for only when the export wants alternates. If there is none, an empty
  // ImageFileInfo takes its place below.
  const auto variant = record.context.includeAlternateAssets
                           ? ReadImageFileInfo(HighResolutionVariantOf(*file))
                           : std::nullopt;
  AssetList assets;
  BROD_TRY(assets.AddFolderAsset(file->BaseName(), *image, variant.value_or(ImageFileInfo())));

  TWRect viewport =
      GetImagePanViewport(record.item, image->size.width, record.context.imageResolution);
  // With no usable viewport the whole frame serves as one, moved to the origin: a frame of 200 x
  // 100 at (50, 60) gives {0, 0, 200, 100}.
  if (viewport.IsEmpty()) {
    const TWRect bounds = GetOverlayBounds(record);
    viewport = {0, 0, bounds.Width(), bounds.Height()};
  }
  out = NewLabelDescription(build, u"ImagePan", record);
  SetDictEntries(out, {{u"ViewportBounds", viewport},
                       {u"AnchorPoint", NewPointArray({})},
                       {u"AssetLocation", file->Path()},
                       {u"AssetList", assets.Array()}});
  return kSuccess;
}

}  // namespace brod
