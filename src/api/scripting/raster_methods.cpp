#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "api/scripting/raster_records.h"
#include "api/scripting/script_ids.h"
#include "api/scripting/script_methods.h"
#include "api/scripting/script_records.h"
#include "host/document.h"
#include "host/file_system.h"
#include "host/hierarchy.h"
#include "host/run_inputs.h"
#include "host/temporary_files.h"
#include "rendering/document_rasterizer.h"
#include "rendering/raster_images.h"
#include "rendering/rasterizer_config.h"
#include "rendering/rasterizer_facade.h"
#include "shared/page_item_geometry.h"

namespace brod {
namespace {

namespace parameter = script_parameter;

/// Replaces `file` by what `render` writes to a stream, unless it is a file that the session reads.
template <class Render>
ErrorCode WriteImageFile(IScriptRequestData& request, const LXFile& file, Render render) {
  BROD_TRY(BlameOutputParameter(request, parameter::kImageFile, RunInputs().CheckOutput(file)));
  ReplacementFile replacement(file);
  const auto stream = replacement ? host::Files().OpenWrite(replacement.Path()) : nullptr;
  if (!stream) return request.ReportParameterError(parameter::kImageFile, kFailure);
  BROD_TRY(render(*stream));
  return stream->Close() && replacement.Commit() ? kSuccess : kCannotWriteFileErr;
}

ErrorCode ReadPixels(IScriptRequestData& request, ScriptID id, std::uint32_t& pixels) {
  const std::int32_t count = GetIntegerParameter(request, id).value_or(0);
  if (count < 1) return request.ReportParameterError(id, kFailure);
  pixels = static_cast<std::uint32_t>(count);
  return kSuccess;
}

ErrorCode ReadPage(IScriptRequestData& request, UIDRef& page) {
  const IDocument* document = request.ExtractParameter(parameter::kDocument)->GetDocument();
  if (!document) return request.ReportParameterError(parameter::kDocument, kFailure);
  const std::int32_t index = GetIntegerParameter(request, parameter::kPageIndex).value_or(-1);
  if (index < 0 || index >= std::ssize(document->GetPages())) {
    return request.ReportParameterError(parameter::kPageIndex, kFailure);
  }
  page = document->GetPages()[index];
  return kSuccess;
}

/// A script measures from the corner of the spread, as the rasterizer does. Nothing unless the box
/// takes in some of the spread that holds `page`.
std::optional<TWRect> GetCropBox(const ScriptData& value, UIDRef page) {
  std::array<TWReal, 4> sides{};
  const auto* list = value.As<ScriptList>();
  if (!list || list->size() != sides.size()) return std::nullopt;
  for (std::size_t at = 0; at < sides.size(); ++at) {
    if (ReadScriptValue((*list)[at], sides[at]) != kSuccess) return std::nullopt;
  }
  const auto [top, left, bottom, right] = sides;
  const TWRect box{std::min(left, right), std::min(top, bottom), std::max(left, right),
                   std::max(top, bottom)};
  const TWRect spread = GetItemBounds(GetItemSpread(page), BoundsOf::kSpread);
  const TWRect met = Intersection(spread, box);
  return met.Width() > kTolerance && met.Height() > kTolerance ? std::optional(box) : std::nullopt;
}

ErrorCode ReadPageItems(IScriptRequestData& request, UIDList& items) {
  const auto* list = request.ExtractAs<ScriptList>(parameter::kPageItems);
  if (!list || list->empty()) return request.ReportMissingParameter(parameter::kPageItems);
  for (const ScriptData& element : *list) {
    const auto* item = element.As<UIDRef>();
    if (!item) return request.ReportMissingParameter(parameter::kPageItems);
    items.push_back(*item);
    if (!IsPageItem(host::Hierarchy().GetKind(*item)) || item->database != items.front().database) {
      return request.ReportParameterError(parameter::kPageItems);
    }
  }
  return kSuccess;
}

std::int32_t WholePixels(TWReal points) {
  constexpr TWReal kMost = std::numeric_limits<std::int32_t>::max();
  return points > 0 ? static_cast<std::int32_t>(std::min(std::ceil(points), kMost)) : 0;
}

}  // namespace

ErrorCode RasterizePageScriptMethod(IScriptRequestData& request) {
  BROD_TRY(
      RequireParameters(request, {parameter::kDocument, parameter::kPageIndex, parameter::kWidth,
                                  parameter::kHeight, parameter::kImageFile}));
  UIDRef page;
  PixelSize size;
  BROD_TRY(ReadPage(request, page));
  BROD_TRY(ReadPixels(request, parameter::kWidth, size.width));
  BROD_TRY(ReadPixels(request, parameter::kHeight, size.height));
  const std::optional<LXFile> file = GetFileParameter(request, parameter::kImageFile);
  if (!file) return request.ReportParameterError(parameter::kImageFile, kFailure);

  return CatchGraphicsErrors([&] {
    const auto rasterizer = CreateDocumentRasterizer();
    ApplyRasterizerConfig(*rasterizer, DrawPass::kAsset);
    BROD_TRY(ReadRecordParameter(request, parameter::kRasterOptions, [&](const ScriptList& record) {
      return ParseRasterOptionsRecord(*rasterizer, record);
    }));
    const ScriptData* box = request.ExtractParameter(parameter::kCropBox);
    const std::optional<TWRect> crop = box ? GetCropBox(*box, page) : std::nullopt;
    if (box && !crop) return request.ReportParameterError(parameter::kCropBox);

    return WriteImageFile(request, *file, [&](ITWStream& stream) {
      return rasterizer->RenderSpreadOrItemToStream(page, size, stream, crop);
    });
  });
}

ErrorCode RasterizeItemsScriptMethod(IScriptRequestData& request) {
  BROD_TRY(RequireParameters(request, {parameter::kPageItems, parameter::kWidth, parameter::kHeight,
                                       parameter::kImageFile}));
  UIDList items;
  BROD_TRY(ReadPageItems(request, items));
  const std::optional<LXFile> file = GetFileParameter(request, parameter::kImageFile);
  if (!file) return request.ReportParameterError(parameter::kImageFile);
  std::optional<std::int32_t> width = GetIntegerParameter(request, parameter::kWidth);
  std::optional<std::int32_t> height = GetIntegerParameter(request, parameter::kHeight);
  if (!width) return request.ReportParameterError(parameter::kWidth);
  if (!height) return request.ReportParameterError(parameter::kHeight);

  const auto facade = host::QueryUtils<Facade::IBroadsheetRasterizerFacade>();
  if (*width == 0 && *height == 0) {
    const TWRect bounds = facade->GetItemsBounds(items);
    width = WholePixels(bounds.Width());
    height = WholePixels(bounds.Height());
  }
  if (*width < 1) return request.ReportParameterError(parameter::kWidth, kFailure);
  if (*height < 1) return request.ReportParameterError(parameter::kHeight, kFailure);

  const ObjectPtr options = NewDictionaryObject();
  BROD_TRY(ReadRecordParameter(request, parameter::kRasterOptions, [&](const ScriptList& record) {
    return RasterOptionsToDictionary(options, record);
  }));
  return WriteImageFile(request, *file, [&](ITWStream& stream) {
    return facade->RasterizeItems(items, *width, *height, std::nullopt, options, stream);
  });
}

}  // namespace brod
