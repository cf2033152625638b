#pragma once

// Which links a viewer can follow, and how links to files become links to articles.

#include "host/uri.h"
#include "native/overlay_records.h"

namespace brod {

/// White space around `url` does not count.
bool IsSupportedLinkUrl(WideView url);

/// By its name alone: the file need not exist.
bool IsHostDocumentFile(const LXFile& file);

/// Trims `url`, and turns a link to a document or to an HTML file into a link to its article: the
/// one called `articleName`, or else after the document or the HTML file's folder. True when `url`
/// is then a sound link to an article.
bool ClassifyLinkUrl(WideString& url, WideView articleName);

/// Adds the page to a link to an article. Any other URL stays as it is.
void AppendNavtoPageFragment(WideString& url, std::int32_t pageIndex);

/// The subtype for a URL that passes, or for a page that `document` has or another may have.
NativeSubtype ClassifyHyperlinkDestination(const IDocument& document, const Hyperlink& hyperlink);

}  // namespace brod
