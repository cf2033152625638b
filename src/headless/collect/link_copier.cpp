#include "headless/collect/link_copier.h"

#include <algorithm>
#include <cerrno>
#include <set>

#include "headless/graphics/image_cache.h"
#include "host/error_utils.h"
#include "host/file_system.h"
#include "host/hierarchy.h"

namespace headless {
namespace {

/// Of the folder in which the copies wait, a name that the host removes once its run has ended.
constexpr WideView kDraftPrefix = u".draft-";

/// A picture that cannot be read warns by its name, as it does where it is drawn.
void CheckPicture(const LinkRef& link, const LXFile& file) {
  const bool isPicture =
      link.role == LinkRole::kPoster || (host::Hierarchy().GetKind(link.item) == ItemKind::kImage &&
                                         !EqualsIgnoringCase(file.Extension(), u"swf"));
  constexpr ImageSize kSmallest{1, 1};
  if (isPicture) static_cast<void>(host::Service<ImageCache>().GetDecoded(file, kSmallest));
}

}  // namespace

bool IsToBeCopied(const LinkRef& link, const PackageOptions& options) {
  return options.copyLinkedFiles && host::PackageUtils().TakesPart(link.item, options);
}

ErrorCode LinkCopier::Collect(const LinkRef& link) {
  const LXFile file = host::Links().GetFile(link);
  if (!file.HasPath()) return kSuccess;  // A URI holds from anywhere.
  if (!file.Exists() || !IsToBeCopied(link, details_.options)) {
    return host::Links().Relink(link, file);
  }

  CheckPicture(link, file);
  const auto copy = CopyOnce(file);
  if (!copy) return kFailure;
  return host::Links().Relink(link, details_.options.updateLinks ? *copy : file);
}

bool LinkCopier::IsTaken(const LXFile& place) const {
  for (LXFile folder = place.Parent(); folder.HasPath(); folder = folder.Parent()) {
    if ((details_.folder / folder).IsFile() || std::ranges::count(places_, folder) > 0) return true;
  }
  return (details_.folder / place).Exists() || std::ranges::count(places_, place) > 0;
}

std::optional<LXFile> LinkCopier::CopyOnce(const LXFile& file) {
  const LXFile original = file.Canonical();
  if (const auto known = copies_.find(original); known != copies_.end()) return known->second;

  // Every copy goes below it, so no other name for one would ever be free.
  if (const LXFile links = details_.folder / kLinksFolder; links.Exists() && !links.IsFolder()) {
    ErrorUtils::NoteSystemReason(links, ENOTDIR);
    return std::nullopt;
  }
  const LXFile normalized = file.Normalized();
  const LXFile names = LXFile(normalized.Parent().Name()) / normalized.Name();
  LXFile place = LXFile(kLinksFolder) / names;
  for (int number = 2; IsTaken(place); ++number) {
    // A copy that an earlier package left there, of the same bytes, serves this one too.
    if (IsEarlierCopy(place, file)) return copies_[original] = place;
    place = LXFile(kLinksFolder) / IntegerText(number) / names;
  }
  if (!drafts_) {
    drafts_ = TemporaryPath(host::Files().CreateUniqueFolder(details_.folder, kDraftPrefix));
  }
  const LXFile draft = drafts_.Path() / place;
  if (!drafts_ || !host::Files().CreateFolder(draft.Parent()) || !host::Files().Copy(file, draft)) {
    return std::nullopt;
  }
  places_.push_back(place);
  return copies_[original] = place;
}

bool LinkCopier::IsEarlierCopy(const LXFile& place, const LXFile& file) const {
  const LXFile copy = details_.folder / place;
  return std::ranges::count(places_, place) == 0 && copy.IsFile() && !copy.IsSymbolicLink() &&
         host::HaveSameBytes(file, copy);
}

void LinkCopier::MakePlaces(std::vector<DraftPlacement>& placements) const {
  // A folder that is to hold copies comes with the commit, so that a run killed before it leaves
  // no folder in the package folder, empty or not.
  std::set<LXFile> movedFolders;
  for (const LXFile& place : places_) {
    LXFile moved = place;
    for (LXFile folder = place.Parent(); folder.HasPath(); folder = folder.Parent()) {
      if (!(details_.folder / folder).Exists()) moved = folder;
    }
    if (moved != place && !movedFolders.insert(moved).second) continue;
    placements.push_back({drafts_.Path() / moved, details_.folder / moved});
  }
}

void LinkCopier::NotePlaced() {
  for (const LXFile& place : places_) added_.Note(details_.folder / place);
}

}  // namespace headless
