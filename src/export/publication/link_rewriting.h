#pragma once

// A "navto" link names another article. These give each link the name that `LinkNames` holds for
// it, and bring it into the form that viewers expect: composed Unicode, with the name and the
// fragment percent-encoded.

#include "export/publication/article_ids.h"
#include "host/error_code.h"
#include "host/xml.h"

namespace brod {

/// Puts a copy of the package at `copy`, in one step, with its links rewritten; the package itself
/// is only read. When no link changes, the copy is the package as it is, and a copy onto the
/// package leaves it alone. When one does, a copy onto the package is refused as `kOutputIsInput`,
/// naming it, and nothing is written.
ErrorCode RewriteArticlePackage(const LXFile& packageFile, const LXFile& copy,
                                const LinkNames& names);

/// Whether rewriting the links of this index document would change one. The document stays as it
/// is.
bool LinksWouldChange(const XMLNode& document, const LinkNames& names);

/// Replaces an unpacked article's index document when one of its links changes.
ErrorCode RewriteManifestLinks(const LXFile& indexFile, const LinkNames& names,
                               bool* changed = nullptr);

/// Unpacks an article without the files that describe its container. "META-INF/encryption.xml"
/// stays, since obfuscated fonts cannot be read without it.
ErrorCode UnpackArticle(const LXFile& packageFile, const LXFile& folder);

}  // namespace brod
