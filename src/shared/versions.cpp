/*
 * Pairs viewer versions with format versions in two fixed tables, and converts version triples to
 * and from dotted text. Lookups try the legacy table and then the article table, while each list
 * function shows one table, as an array of strings or as a script list. A row added to a table
 * therefore reaches the lookups and the lists alike.
 */
#include "shared/versions.h"

#include <span>

namespace brod {
namespace {

struct ViewerRow {
  VersionTriple viewer;
  VersionTriple format;
};

// Several viewers may share a format: 23 and 24 have one, 25 to 31 another. The order of the rows
// is the order of the lists made from them.
constexpr ViewerRow kLegacyViewerFormatTable[] = {
    {kOldestViewerVersion, kFormatVersion20},
    {{21}, kFormatVersion21},
    {{22}, kFormatVersion22},
    {kViewerVersion23, kFormatVersion23},
    {{24}, kFormatVersion23},
    {{25}, kFormatVersion24},
    {{26}, kFormatVersion24},
    {{27}, kFormatVersion24},
    {{28}, kFormatVersion24},
    {{29}, kFormatVersion24},
    {{30}, kFormatVersion24},
    {{31}, kFormatVersion24},
    {kNewestLegacyViewerVersion, kNewestLegacyFormatVersion},
};

constexpr ViewerRow kArticleViewerFormatTable[] = {
    {kFirstArticleViewerVersion, kArticleFormatVersion},
    {{34}, kArticleFormatVersion},
    {kNewestViewerVersion, kArticleFormatVersion},
};

std::optional<VersionTriple> FindFormat(std::span<const ViewerRow> table, VersionTriple viewer) {
  for (const ViewerRow& row : table) {
    // Only an equal viewer matches. There is no falling back to the nearest older row, so a
    // version between two rows has no format.
    if (row.viewer == viewer) return row.format;
  }
  return std::nullopt;
}

ObjectPtr ViewerArray(std::span<const ViewerRow> table) {
  ObjectPtr array = NewArrayObject();
  for (const ViewerRow& row : table)
    array->Append(array->NewString(FormatVersionTriple(row.viewer)));
  return array;
}

ScriptList ViewerScriptList(std::span<const ViewerRow> table) {
  ScriptList list;
  // Fills in just the entry's value and leaves the rest of it at its defaults.
  for (const ViewerRow& row : table) list.emplace_back().value = FormatVersionTriple(row.viewer);
  return list;
}

}  // namespace

std::optional<VersionTriple> ViewerToFormatVersion(const VersionTriple& viewer) {
  const auto legacy = FindFormat(kLegacyViewerFormatTable, viewer);
  return legacy ? legacy : FindFormat(kArticleViewerFormatTable, viewer);
}

bool IsKnownViewerVersion(const VersionTriple& viewer) {
  return ViewerToFormatVersion(viewer).has_value();
}

VersionTriple ParseVersionTriple(WideView text) {
  std::vector<std::uint32_t> numbers;
  for (const WideString& item : Split(text, u'.')) {
    const auto number = ParseInteger(item);
    // Stops at the first item that is no number or is negative, and keeps those before it:
    // "1.2.3.-4" still gives 1.2.3, but "1.2.-3" has too few left.
    if (!number || *number < 0) break;
    numbers.push_back(static_cast<std::uint32_t>(*number));
  }
  // Fewer than three numbers give the default triple, which callers cannot tell from text that
  // spells that triple. Numbers after the third are dropped.
  return numbers.size() < 3 ? VersionTriple{} : VersionTriple{numbers[0], numbers[1], numbers[2]};
}

WideString FormatVersionTriple(const VersionTriple& version) {
  // Writes all three parts, zeros included, so that ParseVersionTriple can read the text back.
  return Join({IntegerText(version.major), IntegerText(version.minor), IntegerText(version.patch)},
              u".");
}

ObjectPtr ListViewerVersions() { return ViewerArray(kLegacyViewerFormatTable); }

ObjectPtr ListArticleViewerVersions() { return ViewerArray(kArticleViewerFormatTable); }

ScriptList ViewerVersionsScriptData() { return ViewerScriptList(kLegacyViewerFormatTable); }

ScriptList ArticleViewerVersionsScriptData() { return ViewerScriptList(kArticleViewerFormatTable); }

}  // namespace brod
