#pragma once

// The methods of the main script provider; docs/scripts.md describes them. Each reads its
// parameters from the request and, when it succeeds, hands its result back to it.

#include "host/script_provider.h"

namespace brod {

// article_methods.cpp
ErrorCode ExportPairScriptMethod(IScriptRequestData& request);
ErrorCode ExportDocumentScriptMethod(IScriptRequestData& request);
/// The only one that exports HTML articles.
ErrorCode ExportArticleWithResultsScriptMethod(IScriptRequestData& request);
ErrorCode ExportDictionaryScriptMethod(IScriptRequestData& request);

// publication_method.cpp
enum class PublicationForm { kPackage, kDirectory, kDirectoryPackage };
ErrorCode ExportVellumScriptMethod(IScriptRequestData& request, PublicationForm form);

// raster_methods.cpp. A failure leaves an earlier image file as it was.
ErrorCode RasterizePageScriptMethod(IScriptRequestData& request);
ErrorCode RasterizeItemsScriptMethod(IScriptRequestData& request);

// version_methods.cpp
ErrorCode GetViewerVersionsScriptMethod(IScriptRequestData& request);
ErrorCode GetArticleViewerVersionsScriptMethod(IScriptRequestData& request);
ErrorCode GetPlugInVersionsScriptMethod(IScriptRequestData& request);
ErrorCode GetArticleVersionsScriptMethod(IScriptRequestData& request);

// document_methods.cpp
ErrorCode GetDocumentIdsScriptMethod(IScriptRequestData& request);
ErrorCode GetPageLayoutInfoScriptMethod(IScriptRequestData& request);
ErrorCode GetArticleOverlaysScriptMethod(IScriptRequestData& request);

}  // namespace brod
