/*
 * Matches descriptions from the second orientation with those left waiting by the first. Waiting
 * descriptions are kept per page index and kind in the build's pending lists, and the registry
 * keeps the first description seen under each effective ID. A newcomer is tried by ID and, where
 * allowed, by content; the partner it finds leaves the list, so none is used twice. The shared
 * lists and registry must therefore survive from one export to the next.
 */
#include "native/registry/overlay_registry.h"

#include "native/overlay_names.h"
#include "native/registry/description_values.h"
#include "native/registry/overlay_equality.h"
#include "native/registry/slideshow_sharing.h"
#include "shared/bundler_configuration.h"
#include "shared/error_codes.h"
#include "shared/export_warnings.h"

namespace brod {
namespace {

using PendingList = std::vector<ObjectPtr>;

/// Where a registered description says which container it is in. Only the registry reads it.
constexpr WideView kContainerIDKey = u"ContainerID";

PendingList& PendingListFor(const PageBuild& build, OverlayKind kind) {
  PendingOverlayLists& lists = *build.pendingLists;
  // Pages are added on demand, as a page index may be met before any lower one.
  if (lists.size() <= build.pageIndex) lists.resize(std::size_t{build.pageIndex} + 1);
  return lists[build.pageIndex][kind];
}

bool IsPending(const PendingList& pending, const ObjectPtr& description) {
  return std::ranges::find(pending, description) != pending.end();
}

// Tells that the second orientation is being registered. One entry of the description's own
// orientation is enough for false, and then the newcomer has to wait as well. A missing
// orientation reads as 0.
bool HoldsOnlyOtherOrientation(const PendingList& pending, const ObjectPtr& description) {
  const auto orientation = [](const ObjectPtr& of) {
    return GetDictInt(of, u"Orientation").value_or(0);
  };
  return !pending.empty() &&
         std::ranges::find(pending, orientation(description), orientation) == pending.end();
}

/// An ID is the name of its record, or that name with a number.
bool HasRecordWithID(const OverlayNameMap& nameMap, const WideString& id) {
  const auto isAmongNamesakes = [&](const WideString& name) {
    const auto entry = nameMap.find(name);
    return entry != nameMap.end() &&
           std::ranges::count(entry->second, id, &NTXOverlayParams::Id) != 0;
  };
  // "Video_2" is looked up as it stands and then among the records named "Video". Without an
  // underscore rfind gives npos and the whole ID is simply looked up again.
  return isAmongNamesakes(id) || isAmongNamesakes(id.substr(0, id.rfind(u'_')));
}

bool AdoptEqualOverlayID(const PageBuild& build, OverlayKind kind, const ObjectPtr& description) {
  PendingList& pending = PendingListFor(build, kind);
  const auto equal = std::ranges::find_if(pending, [&](const ObjectPtr& entry) {
    return SameString(entry, description, kContainerIDKey) &&
           OverlayDictionariesEqual(kind, entry, description) &&
           !HasRecordWithID(build.nameMap, EffectiveID(entry));
  });
  if (equal == pending.end()) return false;
  // Must come before the erase, which invalidates the iterator.
  SetDictString(description, u"ID", EffectiveID(*equal));
  pending.erase(equal);
  return true;
}

// Tries the ID itself, then the ID with a number counted up until the registry has no such entry.
// Each try starts from the bare ID, so numbers do not pile up. "ID" stays as it was; only
// "UniqueID" is written.
void AssignUniqueButtonID(OverlayIDRegistry& registry, const ObjectPtr& button) {
  const WideString id = StringAt(button, u"ID");
  WideString unique = id;
  for (std::int32_t number = kFirstDuplicateNumber; registry.contains(unique); ++number) {
    unique = id;
    AppendUnderscoreNumber(unique, number);
  }
  if (unique != id) SetDictString(button, u"UniqueID", unique);
  registry.emplace(unique, button);
}

std::vector<ObjectPtr> StatesOf(const ObjectPtr& container) {
  return ElementsAt(GetDictValue(container, u"States"), u"StatesArray");
}

}  // namespace

bool RegisterOverlayDictionary(const PageBuild& build, OverlayKind kind,
                               const ObjectPtr& description, ContentMatch contentMatch) {
  if (!build.pendingLists || kind == OverlayKind::kHyperlink) return false;
  SetDictString(description, kContainerIDKey, build.containerID);
  // An entry already there is kept, so the registry goes on pointing at the first description
  // under the ID. MarkMatchingStates relies on this.
  build.registry.emplace(EffectiveID(description), description);

  PendingList& pending = PendingListFor(build, kind);
  if (!HoldsOnlyOtherOrientation(pending, description)) {
    if (!IsPending(pending, description)) pending.push_back(description);
    return false;
  }

  const auto partner = std::ranges::find_if(
      pending, [&](const ObjectPtr& entry) { return SameString(entry, description, u"ID"); });
  if (partner == pending.end()) {
    // A newcomer that finds nothing is not added to the list, which would otherwise hold both
    // orientations and stop later ones from pairing.
    return contentMatch == ContentMatch::kAllow && AdoptEqualOverlayID(build, kind, description);
  }

  if (kind == OverlayKind::kSlideshow && BundlerConfigurationFile::Instance().ReuseSlideAssets) {
    // On failure the partner stays in the list, although files of slides may have been shared by
    // then.
    if (!ShareLegacySlideshowAssets(description, *partner)) return false;
  } else if (!OverlayDictionariesEqual(kind, *partner, description)) {
    if (kind == OverlayKind::kButton) {
      AssignUniqueButtonID(build.registry, description);
      return AdoptEqualOverlayID(build, kind, description);
    }
    AddExportWarning(kOverlayDefinitionsDifferWarning);
  }

  if (const auto unique = GetDictString(*partner, u"UniqueID")) {
    // Gives both the same effective ID when the partner had been renamed.
    SetDictString(description, u"UniqueID", *unique);
  }
  pending.erase(partner);
  return true;
}

bool RegisterContainerDictionary(const PageBuild& build, const ObjectPtr& container,
                                 ContentMatch contentMatch) {
  constexpr OverlayKind kKind = OverlayKind::kContainer;
  if (!build.pendingLists) return false;
  return RegisterOverlayDictionary(build, kKind, container, contentMatch) ||
         IsPending(PendingListFor(build, kKind), container);
}

std::vector<bool> MarkMatchingStates(const ObjectPtr& container,
                                     const OverlayIDRegistry& registry) {
  const auto first = registry.find(EffectiveID(container));
  const auto firstStates = StatesOf(first == registry.end() ? nullptr : first->second);
  const auto states = StatesOf(container);

  std::vector<bool> matches(states.size());
  for (std::size_t i = 0; i < std::min(states.size(), firstStates.size()); ++i) {
    // States are compared by position: with three here and two in the first description, the third
    // stays false.
    matches[i] = SameString(states[i], firstStates[i], u"ID");
  }
  return matches;
}

}  // namespace brod
