#pragma once

// The URLs that links have in an article.

#include "native/overlay_records.h"

namespace brod {

/// For a button that goes to a URL, a document or a page. `kCannotBuildOverlayErr` when the
/// document opens and does not have the page.
ErrorCode GetButtonLinkUrl(const NTXOverlayParams& record, const Behavior& behavior,
                           WideString& url);

/// For a hyperlink in the document of `record`. `kCannotBuildOverlayErr` for a URL that is not
/// allowed, and for a document or page that is not there; `kInvalidLinkDestinationErr` when it
/// names no page at all.
ErrorCode GetHyperlinkUrl(const NTXOverlayParams& record, const Hyperlink& hyperlink,
                          WideString& url);

}  // namespace brod
