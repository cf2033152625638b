/*
 * Turns descriptions into overlays: the "Type" picks a row of a table, which creates the overlay
 * and reads the keys of its kind. An ID seen before leads back to the existing overlay, so the
 * portrait and landscape descriptions of one item end up in one object. Containers are read by a
 * nested builder with its own IDs, offset and numbering. The owner sets the orientation and page
 * offset before the descriptions they apply to, and asks for the sorted list when all are in.
 */
#include "overlays/overlay_builder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "host/error_utils.h"
#include "host/object_model.h"
#include "overlays/kind_readers.h"
#include "overlays/overlay_words.h"
#include "shared/error_codes.h"
#include "shared/file_names.h"

namespace brod {
namespace {

struct KindReader {
  OverlayKind kind;
  OverlayPtr (*create)(PluginID creator);
  ErrorCode (*read)(BaseOverlay& overlay, const Appearance& appearance);
};

// Wraps a typed reader in plain function pointers, so that all kinds fit in one table. The
// static_cast relies on ReadDescription, which passes only an overlay that this row created or
// whose kind equals the row's.
template <class Overlay, ErrorCode (*Read)(Overlay&, const Appearance&)>
constexpr KindReader kReader{
    Overlay::kKind,
    [](PluginID creator) -> OverlayPtr { return std::make_shared<Overlay>(creator); },
    [](BaseOverlay& overlay, const Appearance& appearance) {
      return Read(static_cast<Overlay&>(overlay), appearance);
    }};

constexpr KindReader kKindReaders[] = {
    kReader<ThreeSixtyViewerOverlay, ReadThreeSixtyOverlay>,
    kReader<AudioOverlay, ReadAudioOverlay>,
    kReader<HyperlinkOverlay, ReadHyperlinkOverlay>,
    kReader<ImageOverlay, ReadImageOverlay>,
    kReader<ImagePanOverlay, ReadImagePanOverlay>,
    kReader<PanoramaOverlay, ReadPanoramaOverlay>,
    kReader<SlideshowOverlay, ReadSlideshowOverlay>,
    kReader<VideoOverlay, ReadVideoOverlay>,
    kReader<WebViewOverlay, ReadWebViewOverlay>,
    kReader<AdOverlay, ReadAdOverlay>,
    kReader<ScrollableContentOverlay, ReadScrollableContentOverlay>,
    kReader<ContainerOverlay, ReadContainerOverlay>,
    kReader<ButtonOverlay, ReadButtonOverlay>,
};

/// Null unless the description's "Type" names a kind.
const KindReader* FindKindReader(const ObjectPtr& description) {
  const OverlayKind kind =
      FindValue(kOverlayKindWords, GetDictString(description, u"Type").value_or(u""))
          .value_or(OverlayKind::kNone);
  // No matching row gives the end of the table, which becomes null so that callers have one thing
  // to test.
  const auto* reader = std::ranges::find(kKindReaders, kind, &KindReader::kind);
  return reader == std::end(kKindReaders) ? nullptr : reader;
}

void ReadAltText(BaseOverlay& overlay, const ObjectPtr& description) {
  if (const auto text = GetDictString(description, u"QLMInternal_AltTextForAutomation")) {
    overlay.SetAltText(*text);
  }
}

void ReadCommonKeys(BaseOverlay& overlay, const TWRect& bounds, const Appearance& appearance) {
  if (auto* slideshow = dynamic_cast<SlideshowOverlay*>(&overlay)) {
    // A slideshow has neither a time nor an alternative text.
    slideshow->displayBounds[appearance.orientation] = bounds;
    return;
  }
  overlay.SetBounds(appearance.orientation, bounds);
  const LXTime time = GetDictDate(appearance.description, u"LastUpdated").value_or(LXTime());
  // Set anew by each description, so the last one read decides. A date that is not valid gives way
  // to the current time.
  overlay.SetLastUpdated(time.IsValid() ? time : LXTime::CurrentTime());
  ReadAltText(overlay, appearance.description);
}

/// Viewers take an overlay's place, and its width and height, as whole numbers of 32 bits.
bool IsPlaceable(const TWRect& bounds) {
  constexpr TWReal kLargest = std::numeric_limits<std::int32_t>::max();
  // Not a number is never within.
  const auto within = [](TWReal value) { return std::abs(value) <= kLargest; };
  // The sides alone are not enough: a left of -2000000000 and a right of 2000000000 both fit, but
  // the width of 4000000000 does not.
  return !bounds.IsEmpty() && within(bounds.left) && within(bounds.top) && within(bounds.right) &&
         within(bounds.bottom) && within(bounds.Width()) && within(bounds.Height());
}

}  // namespace

std::optional<TWRect> Appearance::BoundsOf(const ObjectPtr& dictionary) const {
  const std::optional<TWRect> bounds = GetDictRect(dictionary, u"Bounds");
  if (!bounds) return std::nullopt;
  // Moved before the test, because the offset can push a place out of range: a top of 2147483000
  // fits, but not with an offset of 1000.
  const TWRect moved = bounds->Moved(pageOffset.x, pageOffset.y);
  return IsPlaceable(moved) ? std::optional(moved) : std::nullopt;
}

// The one place that catches a failed allocation. Nested builders call ReadDescription directly,
// so theirs ends up here too.
ErrorCode SDKOverlayBuilder::CreateOverlay(const ObjectPtr& description) {
  try {
    return ReadDescription(description);
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  }
}

OverlayList SDKOverlayBuilder::GetSortedOverlays() {
  // Sorts the member itself, so GetOverlays has this order from then on. Overlays added after the
  // first call stay at the end, unsorted.
  if (!std::exchange(sorted_, true)) {
    std::ranges::stable_sort(overlays_, {}, &BaseOverlay::GetIndex);
  }
  return overlays_;
}

// Keeps the overlays and their IDs, which is what lets the landscape descriptions find the
// portrait's overlays.
void SDKOverlayBuilder::SetOrientation(Orientation orientation) {
  orientation_ = orientation;
  pageOffset_ = {};
  nextIndex_ = 0;
}

ErrorCode SDKOverlayBuilder::ReadDescription(const ObjectPtr& description) {
  Appearance appearance{description, orientation_, pageOffset_};
  const KindReader* reader = FindKindReader(description);
  const std::optional<TWRect> bounds = appearance.BoundsOf(description);
  WideString id;
  if (!reader || !appearance.Read(u"ID", id)) return kInvalidArgumentErr;
  // Takes the place of "ID" where it is present, though "ID" is still required.
  appearance.Read(u"UniqueID", id);
  // The package would name it, and any other ID that differs only there, by one replacement.
  if (std::ranges::any_of(id, IsUnwritableInXml)) {
    std::ranges::replace_if(id, IsUnwritableInXml, u'\uFFFD');
    return ErrorUtils::TWFailWithSubject(kInvalidArgumentErr, id);
  }
  // A document may hold an item of no area, or one far off its page, among many others.
  if (!bounds) return ErrorUtils::TWFailWithSubject(kInvalidArgumentErr, id);

  OverlayPtr overlay = Find(id);
  if (overlay && overlay->GetType() != reader->kind) return kOverlayKindMismatchErr;
  appearance.isFirst = !overlay;

  // Must come before the numbering and the common keys: a button takes no index, and its bounds
  // would otherwise replace the slideshow's display bounds.
  if (reader->kind == OverlayKind::kSlideshow && IsSlideshowButtonDescription(description)) {
    if (!overlay) return kUnsupportedPlaceholderErr;
    return ReadSlideshowButtonDescription(static_cast<SlideshowOverlay&>(*overlay), appearance);
  }

  if (appearance.isFirst) {
    overlay = reader->create(CreatorPluginID());
    overlay->SetID(id);
  }
  Number(*overlay, appearance);
  ReadCommonKeys(*overlay, *bounds, appearance);
  BROD_TRY(reader->read(*overlay, appearance));
  if (auto* container = dynamic_cast<ContainerOverlay*>(overlay.get())) {
    BROD_TRY(ReadChildren(*container, description));
  }
  // Last, so that a new overlay whose reading or children failed is never listed or found by ID.
  // It also needs the ID that was set above.
  if (appearance.isFirst) Add(overlay);
  return kSuccess;
}

ErrorCode SDKOverlayBuilder::ReadChildren(ContainerOverlay& container,
                                          const ObjectPtr& description) const {
  const std::vector<ObjectPtr> children = GetArrayElements(GetDictValue(description, u"Children"));
  // Returns early so that a description without children leaves those already there.
  if (children.empty()) return kSuccess;
  // A document holds deeper items than that, so the overlay is named.
  if (nesting_ == kMaxOverlayNesting) {
    return ErrorUtils::TWFailWithSubject(kInvalidArgumentErr, container.GetID());
  }

  // The page offset of the nested builder is zero, so the children's bounds stay as described. Its
  // IDs are its own as well: children of two containers may share one.
  SDKOverlayBuilder nested;
  nested.nesting_ = nesting_ + 1;
  nested.SetOrientation(orientation_);
  nested.SetCurrentProvider(provider_);
  // Existing children go in first, so that landscape descriptions merge into them instead of
  // adding twins.
  for (const OverlayPtr& child : container.children) nested.Add(child);
  for (const ObjectPtr& child : children) BROD_TRY(nested.ReadDescription(child));
  container.children = nested.GetSortedOverlays();
  return kSuccess;
}

// With portrait overlays A, B and C at 0, 1 and 2, a landscape B raises the next index to 1 and
// then 2. A new D after it gets 2, ties with C, and the stable sort puts it behind C, which was
// added earlier.
void SDKOverlayBuilder::Number(BaseOverlay& overlay, const Appearance& appearance) {
  if (appearance.isFirst) {
    overlay.SetIndex(nextIndex_);
  } else if (orientation_ == Orientation::kLandscape) {
    // An overlay that only the landscape layout has then lies above those that came before it.
    nextIndex_ = std::max(nextIndex_, overlay.GetIndex());
  }
  ++nextIndex_;
}

PluginID SDKOverlayBuilder::CreatorPluginID() const {
  return provider_ ? host::ObjectModel().GetPluginID(*provider_) : PluginID{};
}

OverlayPtr SDKOverlayBuilder::Find(const WideString& id) const {
  const auto found = overlaysByID_.find(id);
  return found == overlaysByID_.end() ? nullptr : found->second;
}

// List and map share the overlay and must grow together. The map would keep the first of two equal
// IDs, so ReadDescription calls Find before it adds.
void SDKOverlayBuilder::Add(const OverlayPtr& overlay) {
  overlays_.push_back(overlay);
  overlaysByID_.emplace(overlay->GetID(), overlay);
}

}  // namespace brod
