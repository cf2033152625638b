#pragma once

// What the page assets are called in the work folder, and so in the package.

#include "export/export_context.h"
#include "shared/draw_pass.h"

namespace brod {

/// The name, without an extension, for an image that `pass` makes of the current page: "asset_P3",
/// "thumb_L1", "scrubber_P1" or "toc".
WideString PageImageBaseName(const ArticleExportContext& context, DrawPass pass);

/// So it is for an HTML article of one document that is given for both.
bool OneFileServesBothOrientations(const ArticleExportContext& context);

/// The one file that holds all pages of the current document: "asset_P.pdf" for ".pdf".
LXFile MakeDocumentAssetFile(const ArticleExportContext& context, WideView extension);

}  // namespace brod
