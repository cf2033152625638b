#pragma once

// A "navto" link names another article. These give each link the name that `LinkNames` holds for
// it, and bring it into the form that viewers expect: composed Unicode, with the name and the
// fragment percent-encoded.

#include "export/publication/article_ids.h"
#include "host/error_code.h"
#include "host/xml.h"

namespace brod {

/// Whether rewriting the links of this index document would change one. The document stays as it
/// is.
bool LinksWouldChange(const XMLNode& document, const LinkNames& names);

/// Whether rewriting the links of the HTML pages in this article package would change one.
bool PageLinksWouldChange(const LXFile& packageFile, const LinkNames& names);

/// Replaces an unpacked article's index document, and rewrites the links of its HTML pages where
/// they stand, when one of its links changes.
ErrorCode RewriteManifestLinks(const LXFile& indexFile, const LinkNames& names,
                               bool* changed = nullptr);

}  // namespace brod
