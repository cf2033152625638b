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

PendingList& PendingListFor(PendingOverlayLists& lists, std::uint32_t pageIndex, OverlayKind kind) {
  if (lists.size() <= pageIndex) lists.resize(std::size_t{pageIndex} + 1);
  return lists[pageIndex][kind];
}

bool IsPending(const PendingList& pending, const ObjectPtr& description) {
  return std::ranges::find(pending, description) != pending.end();
}

bool HoldsOnlyOtherOrientation(const PendingList& pending, const ObjectPtr& description) {
  const auto orientation = [](const ObjectPtr& of) {
    return GetDictInt(of, u"Orientation").value_or(0);
  };
  return !pending.empty() &&
         std::ranges::find(pending, orientation(description), orientation) == pending.end();
}

bool AdoptEqualOverlayID(OverlayKind kind, PendingList& pending, const ObjectPtr& description) {
  const auto equal = std::ranges::find_if(pending, [&](const ObjectPtr& entry) {
    return OverlayDictionariesEqual(kind, entry, description);
  });
  if (equal == pending.end()) return false;
  SetDictString(description, u"ID", StringAt(*equal, u"ID"));
  pending.erase(equal);
  return true;
}

void AssignUniqueButtonID(OverlayIDRegistry& registry, const ObjectPtr& button) {
  const WideString id = StringAt(button, u"ID");
  WideString unique = id;
  for (std::int32_t number = 2; registry.contains(unique); ++number) {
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

bool RegisterOverlayDictionary(std::uint32_t pageIndex, OverlayKind kind,
                               const ObjectPtr& description, OverlayIDRegistry& registry,
                               PendingOverlayLists* pendingLists, ContentMatch contentMatch) {
  if (!pendingLists || kind == OverlayKind::kHyperlink) return false;
  registry.emplace(EffectiveID(description), description);

  PendingList& pending = PendingListFor(*pendingLists, pageIndex, kind);
  if (!HoldsOnlyOtherOrientation(pending, description)) {
    if (!IsPending(pending, description)) pending.push_back(description);
    return false;
  }

  const auto partner = std::ranges::find_if(
      pending, [&](const ObjectPtr& entry) { return SameString(entry, description, u"ID"); });
  if (partner == pending.end()) {
    return contentMatch == ContentMatch::kAllow && AdoptEqualOverlayID(kind, pending, description);
  }

  if (kind == OverlayKind::kSlideshow && BundlerConfigurationFile::Instance().ReuseSlideAssets) {
    if (!ShareLegacySlideshowAssets(description, *partner)) return false;
  } else if (!OverlayDictionariesEqual(kind, *partner, description)) {
    if (kind == OverlayKind::kButton) {
      AssignUniqueButtonID(registry, description);
      return AdoptEqualOverlayID(kind, pending, description);
    }
    AddExportWarning(kOverlayDefinitionsDifferWarning);
  }

  if (const auto unique = GetDictString(*partner, u"UniqueID")) {
    SetDictString(description, u"UniqueID", *unique);
  }
  pending.erase(partner);
  return true;
}

bool RegisterContainerDictionary(std::uint32_t pageIndex, const ObjectPtr& container,
                                 OverlayIDRegistry& registry, PendingOverlayLists* pendingLists,
                                 ContentMatch contentMatch) {
  constexpr OverlayKind kKind = OverlayKind::kContainer;
  if (!pendingLists) return false;
  return RegisterOverlayDictionary(pageIndex, kKind, container, registry, pendingLists,
                                   contentMatch) ||
         IsPending(PendingListFor(*pendingLists, pageIndex, kKind), container);
}

std::vector<bool> MarkMatchingStates(const ObjectPtr& container,
                                     const OverlayIDRegistry& registry) {
  const auto first = registry.find(EffectiveID(container));
  const auto firstStates = StatesOf(first == registry.end() ? nullptr : first->second);
  const auto states = StatesOf(container);

  std::vector<bool> matches(states.size());
  for (std::size_t i = 0; i < std::min(states.size(), firstStates.size()); ++i) {
    matches[i] = SameString(states[i], firstStates[i], u"ID");
  }
  return matches;
}

}  // namespace brod
