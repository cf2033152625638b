#include "export/driver/validation.h"

#include <algorithm>
#include <cmath>

#include "export/driver/layout_pages.h"
#include "host/error_utils.h"
#include "host/file_system.h"
#include "host/run_inputs.h"
#include "shared/error_codes.h"
#include "shared/page_item_geometry.h"
#include "shared/text_utilities.h"

namespace brod {
namespace {

/// Whether the two names lead to one place, whether or not something is there yet.
bool IsSameName(const LXFile& a, const LXFile& b) {
  return a.IsSameAs(b) ||
         (a.Parent().Canonical() / a.Name()) == (b.Parent().Canonical() / b.Name());
}

/// Proportions are compared in thousandths.
constexpr double kRatioPrecision = 1000;

/// One of the request's documents, as far as it is exported.
struct Layout {
  Orientation orientation;
  const IDocument& document;
  WideView name;
};

std::vector<Layout> RequestedLayouts(const ArticleExportRequest& request) {
  std::vector<Layout> layouts;
  for (const Orientation orientation : kOrientations) {
    if (const IDocument* document = request.documents[orientation]) {
      layouts.push_back({orientation, *document, request.options.Layout(orientation)});
    }
  }
  return layouts;
}

std::size_t CountLayoutPages(const Layout& layout) {
  return CollectSpreadItems(layout.document, layout.name).size();
}

ErrorCode RequirePages(const Layout& layout) {
  if (CountLayoutPages(layout) > 0) return kSuccess;
  return layout.orientation == Orientation::kPortrait ? kEmptyPortraitLayoutErr
                                                      : kEmptyLandscapeLayoutErr;
}

TWRect FirstPageBounds(const Layout& layout) {
  return GetItemBoundsByPreference(FirstLayoutPage(layout.document, layout.name));
}

bool PagesHaveEqualSize(const Layout& layout) {
  const TWRect first = FirstPageBounds(layout);
  return std::ranges::all_of(CollectSpreadItems(layout.document, layout.name), [&](UIDRef page) {
    const TWRect bounds = GetItemBoundsByPreference(page);
    return std::abs(bounds.Width() - first.Width()) < kTolerance &&
           std::abs(bounds.Height() - first.Height()) < kTolerance;
  });
}

std::int32_t RoundedRatio(double longSide, double shortSide) {
  return CeilWithTolerance(longSide / shortSide * kRatioPrecision);
}

bool PageMatchesArticleSize(const Layout& layout, const ArticleExportOptions& options) {
  const TWRect bounds = FirstPageBounds(layout);
  if (bounds.IsEmpty()) return false;
  const TWReal longSide = std::max(bounds.Width(), bounds.Height());
  const TWReal shortSide = std::min(bounds.Width(), bounds.Height());
  if (options.WideDimension == std::trunc(longSide) &&
      options.NarrowDimension == std::trunc(shortSide)) {
    return true;
  }
  if (RoundedRatio(options.WideDimension, options.NarrowDimension) ==
      RoundedRatio(longSide, shortSide)) {
    return true;
  }
  // Either side may have been worked out from the other, to the nearest pixel.
  return ProportionalSide(options.NarrowDimension, shortSide, longSide) == options.WideDimension ||
         ProportionalSide(options.WideDimension, longSide, shortSide) == options.NarrowDimension;
}

ErrorCode ValidatePageSizes(const std::vector<Layout>& layouts,
                            const ArticleExportOptions& options) {
  for (const Layout& layout : layouts) {
    if (PagesHaveEqualSize(layout)) continue;
    return layout.name.empty() ? kUnequalPageSizesErr : kUnequalLayoutPageSizesErr;
  }
  if (options.skipPageSizeCheck) return kSuccess;
  for (const Layout& layout : layouts) {
    if (ScrollsSmoothly(options.SmoothScrolling, layout.orientation)) {
      BROD_TRY(RequirePages(layout));
    } else if (!PageMatchesArticleSize(layout, options)) {
      return kPageSizeMismatchErr;
    }
  }
  return kSuccess;
}

}  // namespace

ErrorCode ValidateDocuments(const ArticleExportRequest& request) {
  const ArticleExportOptions& options = request.options;
  const std::vector<Layout> layouts = RequestedLayouts(request);

  for (const Layout& layout : layouts) {
    if (ScrollsSmoothly(options.SmoothScrolling, layout.orientation) &&
        CountLayoutPages(layout) > 1) {
      return kSmoothScrollingNeedsOnePageErr;
    }
  }
  if (layouts.empty() || options.WideDimension == 0 || options.NarrowDimension == 0) {
    return kInvalidArgumentErr;
  }
  for (const Layout& layout : layouts) {
    if (!layout.name.empty()) BROD_TRY(RequirePages(layout));
  }
  if (!IsKnownViewerVersion(options.TargetViewerVersion)) return kUnknownViewerVersionErr;
  // The pages of an HTML article adapt to any size.
  return options.AssetFormat == AssetFormat::kHtml ? kSuccess : ValidatePageSizes(layouts, options);
}

ErrorCode CheckRequestOutputs(const ArticleExportRequest& request) {
  const ArticleExportOptions& options = request.options;
  RunInputs inputs;
  inputs.Add(options.TOCImageFile);
  BROD_TRY(inputs.CheckOutputs(
      {request.outputFile, options.OverlayResourceFile, options.OutputPlistFile}));
  // Each output is an input to the rest of the work (the parts list reads the packages that it
  // lists), so two that are one file, by any name or link, would lose the first one's bytes.
  const LXFile outputs[] = {request.outputFile, options.OverlayResourceFile,
                            options.OutputPlistFile};
  for (auto first = std::begin(outputs); first != std::end(outputs); ++first) {
    for (auto later = first + 1; later != std::end(outputs); ++later) {
      if (first->HasPath() && later->HasPath() && IsSameName(*first, *later)) {
        return ErrorUtils::TWFailWithSubject(kOutputIsInput, first->Path());
      }
    }
  }
  const LXFile& list = options.OutputPlistFile;
  // What the file system can tell now fails before anything is drawn. A folder's own check is
  // the packager's.
  const LXFile& output = request.outputFile;
  if (!options.OutputToDirectory && output.HasPath() && !host::Files().CanPutFile(output)) {
    return kCannotCreatePackageErr;
  }
  return list.HasPath() && !host::Files().CanPutFile(list) ? kCannotWritePropertyListErr : kSuccess;
}

}  // namespace brod
