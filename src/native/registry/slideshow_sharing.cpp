/*
 * Lets two legacy slideshows, one per orientation, use the same picture files. Each asset list is
 * first split into slides and button pictures. Slides are then shared by position, while button
 * pictures are shared only after all buttons have been paired by target, size and picture IDs.
 * Only the "File" of an entry is replaced; its ID stays, so references within the slideshow remain
 * valid.
 */
#include "native/registry/slideshow_sharing.h"

#include <cmath>
#include <map>
#include <set>

#include "native/registry/description_values.h"

namespace brod {
namespace {

constexpr WideView kButtonImageKeys[] = {u"ThumbnailID", u"SelectedID"};

struct SlideshowAssets {
  std::vector<ObjectPtr> slides;
  std::map<WideString, ObjectPtr> buttonImages;
};

/// Buttons by the position of their slide; the two kinds of step button follow the last slide.
using ButtonGroups = std::map<std::size_t, std::vector<ObjectPtr>>;
/// From the ID of a picture of the partner's to the ID of the same picture here.
using ImagePairs = std::map<WideString, WideString>;

// The asset list mixes both sorts of picture; an entry is a button's when some button names its
// ID. Slides keep their order, which gives them their position. Entries without an ID are left
// out.
SlideshowAssets SplitAssets(const ObjectPtr& slideshow) {
  std::set<WideString> buttonImageIDs;
  for (const ObjectPtr& button : ElementsAt(slideshow, u"ButtonList")) {
    for (const WideView key : kButtonImageKeys) {
      if (const auto id = GetDictString(button, key)) buttonImageIDs.insert(*id);
    }
  }

  SlideshowAssets assets;
  for (const ObjectPtr& entry : ElementsAt(slideshow, u"AssetList")) {
    const auto id = GetDictString(entry, u"ID");
    if (!id) continue;
    if (buttonImageIDs.contains(*id)) {
      assets.buttonImages.emplace(*id, entry);
    } else {
      assets.slides.push_back(entry);
    }
  }
  return assets;
}

void ShareFile(const ObjectPtr& entry, const ObjectPtr& partnerEntry) {
  // Without a file on the partner's side the entry keeps its own.
  if (const auto file = GetDictFile(partnerEntry, u"File")) SetDictFile(entry, u"File", *file);
}

/// Nothing when a button aims at no slide.
std::optional<ButtonGroups> GroupButtons(const ObjectPtr& slideshow,
                                         const std::vector<ObjectPtr>& slides) {
  std::map<WideString, std::size_t> positions;
  for (std::size_t i = 0; i < slides.size(); ++i) positions.emplace(StringAt(slides[i], u"ID"), i);
  // With three slides the positions are 0 to 2, "previousSlide" is 3 and "nextSlide" 4. Both
  // slideshows need the same number of slides for the step buttons to meet in one group.
  positions.emplace(kPreviousSlideTarget, slides.size());
  positions.emplace(kNextSlideTarget, slides.size() + 1);

  ButtonGroups groups;
  for (const ObjectPtr& button : ElementsAt(slideshow, u"ButtonList")) {
    const auto target = GetDictString(button, u"TargetID");
    if (!target || !positions.contains(*target)) return std::nullopt;
    groups[positions[*target]].push_back(button);
  }
  return groups;
}

bool NearlySameSize(const ObjectPtr& button, const ObjectPtr& other) {
  const auto a = GetDictRect(button, u"Bounds");
  const auto b = GetDictRect(other, u"Bounds");
  // Rounds the difference to whole pixels and allows one: 1.4 becomes 1 and passes, 1.5 becomes 2
  // and fails.
  const auto close = [](double difference) { return std::abs(std::floor(difference + 0.5)) <= 1; };
  return a && b && close(a->Width() - b->Width()) && close(a->Height() - b->Height());
}

bool PairImages(const ObjectPtr& button, const ObjectPtr& partnerButton, ImagePairs& pairs) {
  return std::ranges::all_of(kButtonImageKeys, [&](WideView key) {
    const auto id = GetDictString(button, key);
    const auto partnerID = GetDictString(partnerButton, key);
    if (!id || !partnerID) return !id && !partnerID;
    // A picture used by several buttons must correspond to the same picture each time. emplace
    // leaves an earlier pair in place, so a second, different ID shows up as unequal.
    return pairs.emplace(*partnerID, *id).first->second == *id &&
           SameButForOrientation(*id, *partnerID);
  });
}

/// Nothing unless each of the partner's buttons has one of its size, with the same target, here.
std::optional<ImagePairs> PairButtons(ButtonGroups groups, const ButtonGroups& partnerGroups) {
  ImagePairs pairs;
  for (const auto& [position, partnerButtons] : partnerGroups) {
    // A position without buttons here yields an empty list, and the search below then fails. The
    // groups are a copy because matched buttons are taken out.
    std::vector<ObjectPtr>& buttons = groups[position];
    for (auto partner = partnerButtons.rbegin(); partner != partnerButtons.rend(); ++partner) {
      const auto match = std::ranges::find_if(
          buttons, [&](const ObjectPtr& button) { return NearlySameSize(button, *partner); });
      // The first button of fitting size is final: if its pictures do not pair, no other is tried.
      if (match == buttons.end() || !PairImages(*match, *partner, pairs)) return std::nullopt;
      buttons.erase(match);
    }
  }
  return pairs;
}

bool SameButtonCount(const ObjectPtr& a, const ObjectPtr& b) {
  const ObjectPtr buttonsA = GetDictValue(a, u"ButtonList");
  const ObjectPtr buttonsB = GetDictValue(b, u"ButtonList");
  return buttonsA && buttonsB && buttonsA->GetCount() == buttonsB->GetCount();
}

}  // namespace

bool ShareLegacySlideshowAssets(const ObjectPtr& slideshow, const ObjectPtr& partner) {
  const SlideshowAssets own = SplitAssets(slideshow);
  const SlideshowAssets theirs = SplitAssets(partner);
  if (SamePixelSize(slideshow, partner) && own.slides.size() == theirs.slides.size()) {
    // Happens before the buttons are looked at and is kept even if the function then returns
    // false.
    for (std::size_t i = 0; i < own.slides.size(); ++i) ShareFile(own.slides[i], theirs.slides[i]);
  }

  // PairButtons checks only that each of the partner's buttons is matched. Equal counts make sure
  // that none is left over here.
  if (!SameButtonCount(slideshow, partner)) return false;
  const auto groups = GroupButtons(slideshow, own.slides);
  const auto partnerGroups = GroupButtons(partner, theirs.slides);
  if (!groups || !partnerGroups) return false;
  const auto pairs = PairButtons(*groups, *partnerGroups);
  if (!pairs) return false;

  for (const auto& [partnerID, id] : *pairs) {
    // A button may name a picture that its asset list does not hold; such a pair is passed over.
    if (own.buttonImages.contains(id) && theirs.buttonImages.contains(partnerID)) {
      ShareFile(own.buttonImages.at(id), theirs.buttonImages.at(partnerID));
    }
  }
  return true;
}

}  // namespace brod
