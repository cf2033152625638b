/*
 * Implements the facade's exports of single articles and its listing of overlays. The methods
 * first bring the caller's options into an ArticleExportOptions, by copying a base part or by
 * reading a dictionary, and stop if the reading fails. Paired documents then go through
 * ExportLegacyArticle, while a single document goes straight to ExportArticlePackage, without the
 * legacy limit on the viewer version.
 */
#include "api/broadsheet_facade.h"
#include "api/legacy_export.h"
#include "api/single_document.h"
#include "export/driver/export_driver.h"
#include "overlays/overlay_serializer.h"
#include "shared/error_codes.h"
#include "shared/export_result.h"

namespace brod {

ErrorCode BroadsheetFacade::ExportArticle(IDocument* portrait, IDocument* landscape,
                                          const ArticleExportBaseOptions& options,
                                          const Metadata* metadata, const LXFile& outputFile) {
  ArticleExportOptions all;
  // The cast assigns just the base part; the fields that ArticleExportOptions adds keep their
  // defaults.
  static_cast<ArticleExportBaseOptions&>(all) = options;
  return ExportLegacyArticle(portrait, landscape, all, metadata, outputFile);
}

ErrorCode BroadsheetFacade::ExportArticleWithDictionary(IDocument* portrait, IDocument* landscape,
                                                        const ObjectPtr& options,
                                                        const Metadata* metadata,
                                                        const LXFile& outputFile) {
  ArticleExportOptions read;
  BROD_TRY(ReadExportSettings(read, options, {}));
  return ExportLegacyArticle(portrait, landscape, read, metadata, outputFile);
}

ErrorCode BroadsheetFacade::ExportDocumentWithDictionary(IDocument* document,
                                                         const ObjectPtr& options,
                                                         const LXFile& outputFile) {
  ArticleExportOptions read;
  BROD_TRY(ReadExportSettings(read, options, {.relaxed = true, .singleDocument = true}));

  // The document starts in the portrait slot, and OrientSingleDocument needs the options already
  // read to settle its place: a "Width" of 1024 with a "Height" of 768 makes it landscape.
  PerOrientation<IDocument*> documents{.portrait = document};
  OrientSingleDocument(documents, read);
  ArticleExportResult result;
  return ExportArticlePackage(documents.portrait, documents.landscape, outputFile, read, nullptr,
                              &result);
}

ErrorCode BroadsheetFacade::GetOverlaysDictionary(IDocument* portrait, IDocument* landscape,
                                                  const ObjectPtr& options, ObjectPtr& overlays) {
  // Assigned before the first check, so that a caller who gets an error does not hold an old
  // array.
  overlays = NewArrayObject();
  // One document of the pair is enough; two nulls are an error.
  if (!portrait && !landscape) return kInvalidArgumentErr;
  ArticleExportOptions read;
  BROD_TRY(ReadExportSettings(read, options, {.relaxed = true}));
  OverlayList gathered;
  BROD_TRY(GatherOverlays(portrait, landscape, read, gathered));
  return WriteOverlayListToDictionary(gathered, overlays);
}

}  // namespace brod
