#include "shared/exported_pages.h"

#include <set>

#include "host/hierarchy.h"
#include "shared/page_item_geometry.h"

namespace brod {

std::vector<std::int32_t> GetExportedPageIndices(const IDocument& document,
                                                 const ArticleExportOptions& options,
                                                 Orientation orientation) {
  const UIDList& all = document.GetSpreads();
  std::set<std::int32_t> spreads;
  for (const std::int32_t index : options.Spreads) {
    if (index >= 0 && index < std::ssize(all)) spreads.insert(index);
  }
  if (options.Spreads.empty()) {
    for (const UIDRef spread : CollectLayoutSpreads(document, options.Layout(orientation))) {
      if (const auto index = document.GetSpreadIndex(spread)) spreads.insert(*index);
    }
  }

  std::vector<std::int32_t> pages;
  for (const std::int32_t spread : spreads) {
    for (const UIDRef page : host::Hierarchy().GetChildren(all[static_cast<std::size_t>(spread)])) {
      if (const auto index = document.GetPageIndex(page)) pages.push_back(*index);
    }
  }
  return pages;
}

}  // namespace brod
