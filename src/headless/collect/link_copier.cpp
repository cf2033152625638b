#include "headless/collect/link_copier.h"

#include "headless/graphics/image_cache.h"
#include "host/file_system.h"
#include "host/hierarchy.h"

namespace headless {
namespace {

constexpr WideView kLinksFolder = u"Links";

/// Whether something is at `path` already, or a file stands where one of its folders would.
bool IsTaken(const LXFile& links, const LXFile& path) {
  for (LXFile folder = path.Parent(); folder.HasPath(); folder = folder.Parent()) {
    if ((links / folder).IsFile()) return true;
  }
  return (links / path).Exists();
}

/// From the package folder.
LXFile FindFreePlace(const LXFile& package, const LXFile& file) {
  const LXFile names = LXFile(file.Parent().Name()) / file.Name();
  LXFile place = names;
  for (int number = 2; IsTaken(package / kLinksFolder, place); ++number) {
    place = LXFile(IntegerText(number)) / names;
  }
  return LXFile(kLinksFolder) / place;
}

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

std::optional<LXFile> LinkCopier::CopyOnce(const LXFile& file) {
  const LXFile original = file.Canonical();
  if (const auto known = copies_.find(original); known != copies_.end()) return known->second;

  const LXFile place = FindFreePlace(details_.folder, file.Normalized());
  const LXFile copy = details_.folder / place;
  if (!added_.CreateFolder(copy.Parent()) || !host::Files().Copy(file, copy)) return std::nullopt;
  added_.Note(copy);
  return copies_[original] = place;
}

}  // namespace headless
