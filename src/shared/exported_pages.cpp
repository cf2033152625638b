#include "shared/exported_pages.h"

#include "host/hierarchy.h"
#include "shared/page_item_geometry.h"

namespace brod {

SpreadIndexList CollectLayoutSpreadIndices(const IDocument& document, WideView layout) {
  SpreadIndexList indices;
  for (const UIDRef spread : CollectLayoutSpreads(document, layout)) {
    const auto index = document.GetSpreadIndex(spread);
    if (!index) continue;
    indices.insert(indices.end(), host::Hierarchy().GetChildren(spread).size(), *index);
  }
  return indices;
}

SpreadIndexList GetExportedSpreadList(const IDocument& document,
                                      const ArticleExportOptions& options,
                                      Orientation orientation) {
  return options.Spreads.empty() ? CollectLayoutSpreadIndices(document, options.Layout(orientation))
                                 : options.Spreads;
}

ExportedSpreads GetExportedSpreads(const IDocument& document, const SpreadIndexList& spreads) {
  const auto count = std::ssize(document.GetSpreads());
  ExportedSpreads exported;
  std::uint32_t place = 0;
  for (const std::int32_t index : spreads) {
    ++place;
    if (index >= 0 && index < count) exported.emplace(index, place);
  }
  return exported;
}

std::vector<std::int32_t> GetExportedPageIndices(const IDocument& document,
                                                 const ArticleExportOptions& options,
                                                 Orientation orientation) {
  const UIDList& all = document.GetSpreads();
  std::vector<std::int32_t> pages;
  for (const auto& [spread, place] :
       GetExportedSpreads(document, GetExportedSpreadList(document, options, orientation))) {
    for (const UIDRef page : host::Hierarchy().GetChildren(all[static_cast<std::size_t>(spread)])) {
      if (const auto index = document.GetPageIndex(page)) pages.push_back(*index);
    }
  }
  return pages;
}

}  // namespace brod
