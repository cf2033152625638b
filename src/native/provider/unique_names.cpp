#include "native/provider/unique_names.h"

#include <algorithm>

#include "native/overlay_names.h"

namespace brod {
namespace {

WideString Numbered(WideString name, std::int32_t number) {
  AppendUnderscoreNumber(name, number);
  return name;
}

void GroupRecordsByName(const RecordList& records, OverlayNameMap& groups) {
  for (const RecordPtr& record : records) {
    if (record->kind == OverlayKind::kHyperlink) continue;
    groups[record->name].push_back(record);
    GroupRecordsByName(record->children, groups);
  }
}

/// The records that an ID must differ from: those of the document so far, this page's among them,
/// and in landscape those of the portrait document too, whose IDs the landscape ones take over.
class NameSpace {
 public:
  NameSpace(const PerOrientation<OverlayNameMap>& names, Orientation orientation) {
    maps_.push_back(&names[orientation]);
    if (orientation == Orientation::kLandscape) maps_.push_back(&names.portrait);
  }
  explicit NameSpace(const OverlayNameMap& names) : maps_{&names} {}

  /// Whether another record goes by `id`. A user's own name counts as much as a number.
  bool IsTaken(WideView id, const NTXOverlayParams& self) const {
    return AnyOther(self, [&](const NTXOverlayParams& other) { return other.Id() == id; });
  }
  /// Whether another record was given `name` as its number.
  bool IsNumberOfAnother(WideView name, const NTXOverlayParams& self) const {
    return AnyOther(self, [&](const NTXOverlayParams& other) { return other.uniqueName == name; });
  }

 private:
  bool AnyOther(const NTXOverlayParams& self, const auto& test) const {
    return std::ranges::any_of(maps_, [&](const OverlayNameMap* map) {
      return std::ranges::any_of(*map, [&](const auto& entry) {
        return std::ranges::any_of(entry.second, [&](const RecordPtr& other) {
          return other.get() != &self && test(*other);
        });
      });
    });
  }

  std::vector<const OverlayNameMap*> maps_;
};

/// The first free one of `name` and a number, counting up from `number`.
WideString FreeNumberedName(const NTXOverlayParams& record, std::int32_t number,
                            const NameSpace& space) {
  WideString candidate = Numbered(record.name, number);
  while (space.IsTaken(candidate, record)) candidate = Numbered(record.name, ++number);
  return candidate;
}

/// `earlier` records of that name came before `added`. The first of a name keeps it, unless another
/// record was numbered so already.
void NumberDuplicateNamesOf(const RecordList& added, std::size_t earlier, const NameSpace& space) {
  auto position = static_cast<std::int32_t>(earlier);
  for (const RecordPtr& record : added) {
    ++position;
    if (position < kFirstDuplicateNumber && !space.IsNumberOfAnother(record->name, *record)) {
      continue;
    }
    record->uniqueName =
        FreeNumberedName(*record, std::max(position, kFirstDuplicateNumber), space);
  }
}

WideString MakeFreeUniqueName(const WideString& candidate, const NTXOverlayParams& record,
                              std::int32_t& counter, const NameSpace& space) {
  WideString name = candidate;
  while (space.IsTaken(name, record)) name = Numbered(candidate, ++counter);
  return name;
}

/// Both lists are of one name, in the order of the pages. A record without a partner is numbered
/// free of the portrait records first, and then of all.
void ShareUniqueNamesAcrossOrientations(const RecordList& added, const RecordList& portrait,
                                        const PerOrientation<OverlayNameMap>& names) {
  const NameSpace portraitSpace(names.portrait);
  const NameSpace space(names, Orientation::kLandscape);
  const auto isOnEarlierPage = [](const RecordPtr& a, const RecordPtr& b) {
    return a->openPageIndex < b->openPageIndex;
  };
  auto [cursor, pageEnd] =
      std::equal_range(portrait.begin(), portrait.end(), added.front(), isOnEarlierPage);
  for (const RecordPtr& record : added) {
    const auto partner = std::ranges::find(cursor, pageEnd, record->kind, &NTXOverlayParams::kind);
    if (partner != pageEnd) {
      record->uniqueName = (*partner)->uniqueName;
      cursor = std::next(partner);
    } else {
      cursor = partner;
      std::int32_t counter = kFirstDuplicateNumber;
      const WideString free =
          MakeFreeUniqueName(Numbered(record->name, counter), *record, counter, portraitSpace);
      record->uniqueName = MakeFreeUniqueName(free, *record, counter, space);
    }
  }
}

}  // namespace

void AssignUniqueNames(const RecordList& pageRecords, Orientation orientation,
                       PerOrientation<OverlayNameMap>& names) {
  OverlayNameMap pageNames;
  GroupRecordsByName(pageRecords, pageNames);
  std::map<WideString, std::size_t> earlier;
  for (const auto& [name, added] : pageNames) {
    RecordList& all = names[orientation][name];
    earlier[name] = all.size();
    all.insert(all.end(), added.begin(), added.end());
  }

  const NameSpace space(names, orientation);
  for (const auto& [name, added] : pageNames) {
    const auto portrait = names.portrait.find(name);
    if (orientation == Orientation::kLandscape && portrait != names.portrait.end()) {
      ShareUniqueNamesAcrossOrientations(added, portrait->second, names);
    } else {
      NumberDuplicateNamesOf(added, earlier[name], space);
    }
  }
}

}  // namespace brod
