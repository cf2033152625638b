#pragma once

// Which spreads and pages of a document an export draws. The page pass, the PDF pages and the page
// links of the native items all ask here, so that they agree on what an article holds.

#include <cstdint>
#include <map>
#include <vector>

#include "host/document.h"
#include "shared/export_options.h"

namespace brod {

/// Places in `IDocument::GetSpreads`. Those of a caller may be out of range, and may repeat.
using SpreadIndexList = std::vector<std::int32_t>;

/// For each spread that an export draws, by its place in the document, the place in the spread
/// list of the entry that first names it, counted from 1.
using ExportedSpreads = std::map<std::int32_t, std::uint32_t>;

/// The place of its spread for each page of the layout, in page order, so that a spread of two
/// pages is listed twice. An empty layout name stands for the whole document.
SpreadIndexList CollectLayoutSpreadIndices(const IDocument& document, WideView layout);

/// The spread list of an export for the orientation: the options' `Spreads`, or else the spreads
/// of the orientation's layout, as `CollectLayoutSpreadIndices` lists them.
SpreadIndexList GetExportedSpreadList(const IDocument& document,
                                      const ArticleExportOptions& options, Orientation orientation);

/// The spreads that `spreads` draws, in document order. An entry that names no spread, or a spread
/// named before, adds nothing.
ExportedSpreads GetExportedSpreads(const IDocument& document, const SpreadIndexList& spreads);

/// The places in `IDocument::GetPages` of the pages that an export draws for the orientation, in
/// document order: every page of each spread that `GetExportedSpreads` gives for the export's
/// spread list.
std::vector<std::int32_t> GetExportedPageIndices(const IDocument& document,
                                                 const ArticleExportOptions& options,
                                                 Orientation orientation);

}  // namespace brod
