/*
 * Walks the records of a page in order, picks a builder by subtype, and gives each description its
 * common keys before appending and registering it. Text hyperlinks take another path, because
 * their builder appends to the output itself. `PageBuild::Inside` copies the page's state for
 * records nested in a container; the copy still refers to the same registry, name map and media
 * cache, so what nested records add there is seen by the whole page.
 */
#include "native/overlay_dictionaries.h"

#include <cmath>

#include "native/builders/builders.h"
#include "native/builders/descriptions.h"
#include "native/overlay_geometry.h"
#include "native/registry/description_values.h"
#include "native/registry/overlay_registry.h"
#include "shared/bundler_configuration.h"
#include "shared/error_codes.h"

namespace brod {
namespace {

using Builder = ErrorCode (*)(const PageBuild&, const NTXOverlayParams&, ObjectPtr&);

/// Null for a subtype that does not become one description.
Builder FindBuilder(NativeSubtype subtype) {
  const BundlerConfigurationFile& settings = BundlerConfigurationFile::Instance();
  switch (subtype) {
    case NativeSubtype::kUrlButtonLink:
    case NativeSubtype::kFileButtonLink:
    case NativeSubtype::kPageButtonLink:
      return BuildNativeHyperlinkDictionary;
    case NativeSubtype::kUrlHyperlink:
    case NativeSubtype::kPageHyperlink:
      return BuildHyperlinkSourceDictionary;
    case NativeSubtype::kAudio:
      return BuildAudioExtras;
    case NativeSubtype::kVideo:
      return BuildVideoExtras;
    case NativeSubtype::kThreeSixty:
      return Build360Overlay;
    case NativeSubtype::kPanorama:
      return BuildPanoramaOverlay;
    case NativeSubtype::kImagePan:
      return BuildImagePanOverlay;
    case NativeSubtype::kAd:
      return BuildAdOverlay;
    case NativeSubtype::kWebView:
    case NativeSubtype::kHtmlItem:
      return BuildWebViewOverlay;
    case NativeSubtype::kScrollableContent:
      // The setting that picks the builder here also picks the kind in `RegisteredKind`; the two
      // must change together, or a description is registered as something it is not.
      return settings.GenerateWebviewScrollableContent ? BuildScrollableWebViewOverlay
                                                       : BuildContainerOverlay;
    case NativeSubtype::kContentContainer:
      return BuildScrollableFrameContainer;
    case NativeSubtype::kMultiStateContainer:
      // `GenerateLegacySlideshow` lets just one of the two slideshow subtypes through. When it is
      // on, this one yields null and `kLegacySlideshow` is built; when it is off, the reverse.
      return settings.GenerateLegacySlideshow ? nullptr : BuildMultiStateContainer;
    case NativeSubtype::kLegacySlideshow:
      return settings.GenerateLegacySlideshow ? BuildLegacySlideshow : nullptr;
    case NativeSubtype::kButton:
      return BuildButtonOverlay;
    default:
      return nullptr;
  }
}

void AddCommonKeys(const ObjectPtr& description, const NTXOverlayParams& record,
                   std::uint32_t pageIndex) {
  if (!record.uniqueName.empty()) SetDictString(description, u"UniqueID", record.uniqueName);
  SetOrientationNumber(description, record.context.orientation);
  SetDictInt(description, u"PageIndex", static_cast<std::int32_t>(pageIndex));
  SetDictInt(description, u"Depth", static_cast<std::int32_t>(record.depth));
}

/// A frame whose content scrolls is a web view by its label, but is described as a container, or
/// for old viewers as a page made for the export. Neither has the address that web views pair by.
OverlayKind RegisteredKind(const NTXOverlayParams& record) {
  if (record.subtype != NativeSubtype::kScrollableContent) return record.kind;
  return BundlerConfigurationFile::Instance().GenerateWebviewScrollableContent
             ? OverlayKind::kScrollableContent
             : OverlayKind::kContainer;
}

bool IsMeasurable(UIDRef page, const NTXOverlayParams& record) {
  const TWRect bounds = GetOverlayBounds(record);
  // The scale is 0 for a page or an article without width. Widths and heights must be finite
  // because they are later cast to whole pixels.
  return GetPageImageScale(page, record.context.articleWidth) > 0 &&
         std::isfinite(bounds.Width()) && std::isfinite(bounds.Height());
}

}  // namespace

PageBuild PageBuild::Inside(const ObjectPtr& container, bool isRegistered) const {
  PageBuild inside = *this;
  inside.containerID = EffectiveID(container);
  // The lists are cleared but never restored: inside a container that is not registered, a nested
  // one stays without them even when `isRegistered` is true.
  if (!isRegistered) inside.pendingLists = nullptr;
  return inside;
}

ErrorCode BuildOverlayDictionaries(const PageBuild& build, const RecordList& records,
                                   std::vector<ObjectPtr>& out) {
  for (const RecordPtr& record : records) {
    if (!IsMeasurable(build.page, *record)) return kInvalidArgumentErr;
    if (record->subtype == NativeSubtype::kTextHyperlinks) {
      BROD_TRY(BuildTextHyperlinkDictionaries(build, *record, out));
      continue;
    }

    ObjectPtr description;
    if (const Builder builder = FindBuilder(record->subtype)) {
      BROD_TRY(builder(build, *record, description));
    }
    // Null without an error means that the subtype has no builder, or that the builder chose to
    // describe nothing. The record is passed over and the rest go on.
    if (!description) continue;

    // The keys come before registration, which files a description under its "UniqueID" if it has
    // one.
    AddCommonKeys(description, *record, build.pageIndex);
    out.push_back(description);
    // The test is on the record's own kind, not on `RegisteredKind`: a frame with scrolling
    // content is registered here even when it is registered as a container.
    if (record->kind != OverlayKind::kContainer) {
      RegisterOverlayDictionary(build, RegisteredKind(*record), description, ContentMatch::kAllow);
    }
  }
  return kSuccess;
}

}  // namespace brod
