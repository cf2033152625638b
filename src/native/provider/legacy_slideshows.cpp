/*
 * Pairs multi-state objects with the buttons that drive them, in two separate ways. The
 * constructor scans the whole spread at once, which lets an item be classified before it is drawn.
 * Noting, in contrast, collects single items in drawing order, and the build step matches them
 * when the page is finished. Unless the bundler setting is on, neither path collects anything.
 */
#include "native/provider/legacy_slideshows.h"

#include <algorithm>

#include "host/hierarchy.h"
#include "native/item_queries.h"
#include "shared/bundler_configuration.h"

namespace brod {
namespace {

UIDList ButtonsAimedAt(UIDRef object, UIDList buttons) {
  std::erase_if(buttons,
                [&](UIDRef button) { return !ButtonTargetsMultiStateObject(button, object); });
  return buttons;
}

/// Such a button is only a part of the slide's picture.
bool IsOnSlide(UIDRef button) {
  const UIDRef page = host::Hierarchy().GetOwnerPage(button);
  const UIDList objects = host::Interactivity().CollectMultiStateObjects(page);
  return static_cast<bool>(FindContainingCandidate(button, objects));
}

}  // namespace

LegacySlideshows::LegacySlideshows(UIDRef page)
    : enabled_(BundlerConfigurationFile::Instance().GenerateLegacySlideshow) {
  if (enabled_) CollectLegacySlideshowCandidates(host::Hierarchy().GetSpread(page));
}

void LegacySlideshows::CollectLegacySlideshowCandidates(UIDRef spread) {
  UIDList allButtons = host::Interactivity().CollectButtons(spread);
  // Goes before the matching, so that a button inside a multi-state object can neither qualify an
  // object nor enter the list of drivers.
  std::erase_if(allButtons, IsOnSlide);

  for (const UIDRef object : host::Interactivity().CollectMultiStateObjects(spread)) {
    const UIDList buttons = ButtonsAimedAt(object, allButtons);
    if (buttons.empty() && !HasSlideshowInteraction(object)) continue;
    objects_.push_back(object);
    buttons_.insert(buttons_.end(), buttons.begin(), buttons.end());
  }
  // Runs after the objects have been accepted: an object whose one button holds a web view
  // container stays in the list, though that button leaves it.
  std::erase_if(buttons_, HasWebViewContainerDescendant);
}

bool LegacySlideshows::Includes(UIDRef item) const {
  return std::ranges::count(objects_, item) != 0 || std::ranges::count(buttons_, item) != 0;
}

bool LegacySlideshows::IsShownByViewer(UIDRef item) const {
  if (host::Interactivity().IsButton(item)) return Includes(item);
  return !buttons_.empty() || HasSlideshowInteraction(item);
}

void LegacySlideshows::NoteLegacySlideshowCandidate(UIDRef item, const ItemSite& site) {
  if (!enabled_) return;
  if (host::Interactivity().IsMultiStateObject(item)) {
    candidates_.push_back(
        site.NewNamedRecord(item, OverlayKind::kSlideshow, NativeSubtype::kLegacySlideshow));
  } else if (host::Interactivity().IsButton(item) && !IsOnSlide(item)) {
    buttonCandidates_.push_back(item);
  }
}

RecordList LegacySlideshows::BuildLegacySlideshowRecords() const {
  RecordList records;
  for (const RecordPtr& record : candidates_) {
    // Matching waits until now because a button may be drawn after its object. The records are
    // shared, so this const method does write to them, and a second call works the buttons out
    // anew.
    record->slideshowButtons = ButtonsAimedAt(record->item, buttonCandidates_);
    if (record->slideshowButtons.empty() && !HasSlideshowInteraction(record->item)) continue;
    record->slideshowItem = record->item;
    // An empty ID leaves the name that the record got when it was noted.
    if (WideString id = ReadSlideshowOverlayId(record->item); !id.empty()) {
      record->name = std::move(id);
    }
    records.push_back(record);
  }
  return records;
}

}  // namespace brod
