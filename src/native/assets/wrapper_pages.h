#pragma once

// The small XHTML pages in which a web view shows HTML code or a picture. Either replaces `file`,
// and answers `kCannotWriteFileErr` when it cannot.

#include "host/error_code.h"
#include "shared/image_files.h"

namespace brod {

/// `body` is HTML, and goes in as it is.
ErrorCode WriteHtmlWrapperPage(const LXFile& file, WideView body);
/// `imageName` names a file beside the page.
ErrorCode WriteImageWrapperPage(const LXFile& file, WideView imageName, const PixelSize& size);

}  // namespace brod
