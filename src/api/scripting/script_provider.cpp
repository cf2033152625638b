/*
 * Routes each script method by its ID to a free function that reads the request, and returns that
 * function's code unchanged. The provider touches neither parameters nor results itself. IDs that
 * the switch does not list go on to the base class.
 */
#include "api/scripting/script_provider.h"

#include "api/scripting/script_ids.h"
#include "api/scripting/script_methods.h"

namespace brod {

ErrorCode BroadsheetScriptProvider::HandleMethod(ScriptID method, IScriptRequestData& request) {
  using namespace script_method;
  switch (method) {
    case kExportArticle:
      return ExportPairScriptMethod(request);
    case kExportDocument:
      return ExportDocumentScriptMethod(request);
    case kExportArticleWithResults:
      return ExportArticleWithResultsScriptMethod(request);
    case kExportFromDictionary:
      return ExportDictionaryScriptMethod(request);
    case kExportPublication:
      // The three publication methods share one function and differ only in the form passed, so a
      // change to that function reaches all of them.
      return ExportVellumScriptMethod(request, PublicationForm::kPackage);
    case kExportPublicationFolder:
      return ExportVellumScriptMethod(request, PublicationForm::kDirectory);
    case kExportPublicationFolderPackage:
      return ExportVellumScriptMethod(request, PublicationForm::kDirectoryPackage);
    case kRasterizePage:
      return RasterizePageScriptMethod(request);
    case kRasterizeItems:
      return RasterizeItemsScriptMethod(request);
    case kGetViewerVersions:
      return GetViewerVersionsScriptMethod(request);
    case kGetArticleViewerVersions:
      return GetArticleViewerVersionsScriptMethod(request);
    case kGetPlugInVersions:
      return GetPlugInVersionsScriptMethod(request);
    case kGetArticleVersions:
      return GetArticleVersionsScriptMethod(request);
    case kGetDocumentIds:
      return GetDocumentIdsScriptMethod(request);
    case kGetPageLayoutInfo:
      return GetPageLayoutInfoScriptMethod(request);
    case kGetArticleOverlays:
      return GetArticleOverlaysScriptMethod(request);
    // These IDs are answered here with an error of their own; without the two cases they would
    // fall through to the base class.
    case kRetiredSlfo:
    case kRetiredGadi:
      return kScriptMethodNotSupported;
    default:
      return CScriptProvider::HandleMethod(method, request);
  }
}

}  // namespace brod
