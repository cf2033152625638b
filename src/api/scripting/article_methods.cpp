/*
 * Carries out the script methods that export articles, from a document pair, from a single
 * document or from a record that describes ready-made content. The document exports share
 * ExportArticleScriptMethod, which reads the documents, prepares the output folder, reads options
 * and metadata, and then exports, leaving at the first error. Its result pointer tells the callers
 * apart: it is null where the script gets a list of warnings, and set where the script gets a full
 * report. Warnings gather in a list outside the request, which is cleared before an export and
 * collected after it.
 */
#include <algorithm>
#include <limits>

#include "api/scripting/export_options_record.h"
#include "api/scripting/export_report.h"
#include "api/scripting/script_ids.h"
#include "api/scripting/script_methods.h"
#include "api/scripting/script_objects.h"
#include "api/scripting/script_records.h"
#include "api/single_document.h"
#include "export/driver/dictionary_export.h"
#include "export/driver/export_driver.h"
#include "export/metadata.h"
#include "export/package/folder_output.h"
#include "host/document.h"
#include "host/file_system.h"
#include "html/html_settings.h"
#include "shared/export_result.h"
#include "shared/export_warnings.h"
#include "shared/page_item_geometry.h"
#include "shared/text_utilities.h"

namespace brod {
namespace {

namespace parameter = script_parameter;
using Documents = PerOrientation<IDocument*>;

/// A parameter that holds something else than a document stands for none.
ErrorCode ReadDocument(IScriptRequestData& request, ScriptID id, IDocument*& document) {
  const ScriptData* value = request.ExtractParameter(id);
  // An absent parameter is an error, while a present one without a document passes with null.
  // Whether null is acceptable is settled in ReadDocuments, which sees both places.
  if (!value) return request.ReportParameterError(id);
  document = value->GetDocument();
  return kSuccess;
}

// A single document is read into the portrait place, and OrientSingleDocument may move it later.
// In a pair either document may be null but not both, and then the error names the first
// parameter.
ErrorCode ReadDocuments(IScriptRequestData& request, ExportMode mode, Documents& documents) {
  const ScriptID first = mode == ExportMode::kPair ? parameter::kPortrait : parameter::kDocument;
  BROD_TRY(ReadDocument(request, first, documents.portrait));
  if (mode == ExportMode::kPair) {
    BROD_TRY(ReadDocument(request, parameter::kLandscape, documents.landscape));
  }
  return documents.portrait || documents.landscape ? kSuccess : request.ReportParameterError(first);
}

// Needs at least one document, which ReadDocuments has made sure of. The portrait document goes
// first when there are two.
std::optional<TWRect> FirstPageBounds(const Documents& documents) {
  const IDocument& document = documents.portrait ? *documents.portrait : *documents.landscape;
  if (document.GetPages().empty()) return std::nullopt;
  return GetItemBoundsByPreference(document.GetPages().front());
}

// For a pair the longer side is the wide one, however the page lies: 768 by 1024 and 1024 by 768
// both give a wide side of 1024 and a narrow one of 768.
void TakeSizeFromFirstPage(const Documents& documents, ArticleExportOptions& options) {
  const std::optional<TWRect> page = FirstPageBounds(documents);
  if (!page) return;
  options.WideDimension = CeilWithTolerance(std::max(page->Width(), page->Height()));
  options.NarrowDimension = CeilWithTolerance(std::min(page->Width(), page->Height()));
}

/// 0 when the side is beyond what the options hold, which the export refuses.
std::uint32_t SideOrNone(std::optional<std::int64_t> pixels) {
  // The limit is tested before the cast because the cast keeps just the low 32 bits: 4294967297
  // would become 1 and pass for a real size. A missing value gives 0 too.
  return pixels && *pixels <= std::numeric_limits<std::uint32_t>::max()
             ? static_cast<std::uint32_t>(*pixels)
             : 0;
}

/// A single document that is given no size has that of its first page, as wide as it is: a wide
/// page makes a landscape article. Given one side, the other follows that page's proportions.
/// Without pages it keeps the size that it has.
void FillInSizeOfSingleDocument(const Documents& documents, NamedSides named,
                                ArticleExportOptions& options) {
  const IDocument& document = documents.portrait ? *documents.portrait : *documents.landscape;
  if (document.GetPages().empty()) return;
  const UIDRef page = document.GetPages().front();
  // A side counts as given when the record names it with a value above 0, so a width of 0 is the
  // same as no width. Without the check for the name, a size that the options held beforehand
  // would pass for the script's wish.
  const bool widthGiven = named.narrow && options.NarrowDimension > 0;
  const bool heightGiven = named.wide && options.WideDimension > 0;
  if (widthGiven && !heightGiven) {
    // Narrow means the width here and wide the height, whichever is longer. For a page of 600 by
    // 800, a given width of 300 leads to a height of 400.
    options.WideDimension = SideOrNone(HeightForWidth(page, options.NarrowDimension));
  } else if (heightGiven && !widthGiven) {
    options.NarrowDimension = SideOrNone(WidthForHeight(page, options.WideDimension));
  } else if (!widthGiven) {
    // Neither side was given. The sides are not sorted as for a pair: a page 1024 wide and 768
    // high gives a narrow side of 1024 and a wide one of 768, and this order still shows that the
    // page is wide. When both sides are given, no branch runs and they stay.
    const TWRect bounds = GetItemBoundsByPreference(page);
    options.WideDimension = CeilWithTolerance(bounds.Height());
    options.NarrowDimension = CeilWithTolerance(bounds.Width());
  }
}

/// A single document may move to the landscape place.
ErrorCode ReadOptions(IScriptRequestData& request, ArticleExportResult* result, ExportMode mode,
                      Documents& documents, ArticleExportOptions& options) {
  // Comes before the record is read, so that the script's own resolutions replace these defaults
  // and not the other way round.
  ApplyGenerationSettingsDefaults(options);
  NamedSides named;
  // The code is held back until the format has been checked. If the record asked for HTML and a
  // later key failed, a caller without a result still gets the error about the format.
  const ErrorCode code = ReadRecordParameter(
      request, mode == ExportMode::kPair ? parameter::kPairOptions : parameter::kDocumentOptions,
      [&](const ScriptList& record) {
        named = NamedArticleSides(record);
        return ParseExportOptionsRecord(options, request.GetRequestContext(), record, result, mode);
      });
  // An HTML export has more to report than a list of warnings can say.
  if (!result && options.AssetFormat == AssetFormat::kHtml) return kHtmlFormatNotAllowedErr;
  BROD_TRY(code);

  if (mode == ExportMode::kSingleDocument) {
    // The size comes first, so that OrientSingleDocument finds the sides already filled in.
    FillInSizeOfSingleDocument(documents, named, options);
    OrientSingleDocument(documents, options);
  } else if (options.WideDimension == 0 && options.NarrowDimension == 0) {
    TakeSizeFromFirstPage(documents, options);
  }
  if (documents.portrait && documents.landscape) {
    // Also without a record: only the legacy format holds two orientations.
    options.TargetViewerVersion = std::min(options.TargetViewerVersion, kNewestLegacyViewerVersion);
  }
  return kSuccess;
}

// Without the parameter the metadata stays unset and the export gets a null pointer. An empty
// record gives an empty Metadata instead, so the export can tell the two apart.
ErrorCode ReadMetadata(IScriptRequestData& request, std::optional<Metadata>& metadata) {
  if (!request.ExtractParameter(parameter::kMetadata)) return kSuccess;
  metadata.emplace();
  return ReadMetadataParameter(request, [&](const TextPair& entry) {
    metadata->SetValue(entry.first, entry.second);
    return kSuccess;
  });
}

ErrorCode ExportArticleScriptMethod(IScriptRequestData& request, ArticleExportResult* result,
                                    ExportMode mode) {
  // Stands before the first step that can fail, so that warnings of an earlier export do not turn
  // up in this one's list.
  ClearExportWarnings();
  Documents documents;
  BROD_TRY(ReadDocuments(request, mode, documents));

  const auto* output = request.ExtractAs<LXFile>(parameter::kOutput);
  if (!output) return request.ReportParameterError(parameter::kOutput);
  // Holds the folders made for the output until Keep is called, which happens after a successful
  // export and on no other path. The object has to live through all the steps below for that
  // reason.
  MadeFolders madeFolders(output->Parent());
  if (!madeFolders) return kCannotCreateOutputFolderErr;

  ArticleExportOptions options;
  BROD_TRY(ReadOptions(request, result, mode, documents, options));
  std::optional<Metadata> metadata;
  BROD_TRY(ReadMetadata(request, metadata));
  // The single document may stand in the landscape place by now, since ReadOptions takes the
  // documents by reference.
  const ErrorCode code = ExportArticlePackage(documents.portrait, documents.landscape, *output,
                                              options, metadata ? &*metadata : nullptr, result);
  if (code == kSuccess) madeFolders.Keep();
  return BlameOutputParameter(request, parameter::kOutput, code);
}

ErrorCode ExportAndListWarnings(IScriptRequestData& request, ExportMode mode) {
  // When the export fails, its error goes back at once and the script gets no list of warnings.
  BROD_TRY(ExportArticleScriptMethod(request, nullptr, mode));
  request.AppendResult({CollectExportWarnings()});
  return kSuccess;
}

}  // namespace

ErrorCode ExportPairScriptMethod(IScriptRequestData& request) {
  return ExportAndListWarnings(request, ExportMode::kPair);
}

ErrorCode ExportDocumentScriptMethod(IScriptRequestData& request) {
  return ExportAndListWarnings(request, ExportMode::kSingleDocument);
}

ErrorCode ExportArticleWithResultsScriptMethod(IScriptRequestData& request) {
  ArticleExportResult result;
  // Read before the export, so that an $internal$ key in the script's record, which is parsed
  // later, has the last word. Passing the result is also what makes those keys count and what
  // permits the HTML format.
  ReadFontAndOverlaySwitches(result);
  BROD_TRY(ExportArticleScriptMethod(request, &result, ExportMode::kPair));
  const std::optional<WideString> text = FormatExportResults(result);
  // The article has already been written at this point, and just the report is lacking.
  if (!text) return kOutOfMemory;
  request.AppendResult({*text});
  return kSuccess;
}

// Does not go through ExportArticleScriptMethod: it neither clears nor collects warnings and
// appends no result. An absent record and one that yields no object are both blamed on the request
// parameter.
ErrorCode ExportDictionaryScriptMethod(IScriptRequestData& request) {
  const ScriptData* record = request.ExtractParameter(parameter::kExportRequest);
  const ObjectPtr article =
      record ? ScriptValueToObject(*record, request.GetRequestContext()) : nullptr;
  if (!article) return request.ReportParameterError(parameter::kExportRequest);

  const std::optional<LXFile> output = GetFileParameter(request, parameter::kOutput);
  if (!output) return request.ReportParameterError(parameter::kOutput);
  return BlameOutputParameter(request, parameter::kOutput, ExportFromDictionary(article, *output));
}

}  // namespace brod
