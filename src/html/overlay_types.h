#pragma once

// What the kinds of overlay are called in an HTML article.

#include "host/uid.h"
#include "host/wide_string.h"
#include "shared/overlay_kind.h"

namespace brod {

/// "audio", "imageseq" and so on; empty for a kind that has no such word.
WideView OverlayKindToHtmlType(OverlayKind kind);
/// The type of its data file; empty for a kind that has none.
WideView GetOverlayMimeType(OverlayKind kind);
/// "QLM-imageseq-1234".
WideString MakeOverlayElementId(UIDRef item, OverlayKind kind);

}  // namespace brod
