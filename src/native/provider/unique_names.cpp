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

/// `earlier` records of that name came before `added`.
void NumberDuplicateNamesOf(const RecordList& added, std::size_t earlier) {
  auto number = static_cast<std::int32_t>(earlier);
  for (const RecordPtr& record : added) {
    if (++number >= kFirstDuplicateNumber) record->uniqueName = Numbered(record->name, number);
  }
}

WideString MakeFreeUniqueName(const WideString& candidate, const RecordList& records,
                              std::int32_t& counter) {
  WideString name = candidate;
  const auto hasName = [&](const RecordPtr& record) { return record->uniqueName == name; };
  while (std::ranges::any_of(records, hasName)) name = Numbered(candidate, ++counter);
  return name;
}

/// All three lists are of one name, in the order of the pages; `added` is the end of `landscape`.
void ShareUniqueNamesAcrossOrientations(const RecordList& added, const RecordList& portrait,
                                        const RecordList& landscape) {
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
          MakeFreeUniqueName(Numbered(record->name, counter), portrait, counter);
      record->uniqueName = MakeFreeUniqueName(free, landscape, counter);
    }
  }
}

}  // namespace

void AssignUniqueNames(const RecordList& pageRecords, Orientation orientation,
                       PerOrientation<OverlayNameMap>& names) {
  OverlayNameMap pageNames;
  GroupRecordsByName(pageRecords, pageNames);

  for (const auto& [name, added] : pageNames) {
    RecordList& all = names[orientation][name];
    const std::size_t earlier = all.size();
    all.insert(all.end(), added.begin(), added.end());

    const auto portrait = names.portrait.find(name);
    if (orientation == Orientation::kLandscape && portrait != names.portrait.end()) {
      ShareUniqueNamesAcrossOrientations(added, portrait->second, all);
    } else {
      NumberDuplicateNamesOf(added, earlier);
    }
  }
}

}  // namespace brod
