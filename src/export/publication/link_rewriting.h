#pragma once

// A "navto" link names another article. These give each link the name that `LinkNames` holds for
// it, and bring it into the form that viewers expect: composed Unicode, with the name and the
// fragment percent-encoded.

#include "export/publication/article_ids.h"
#include "host/error_code.h"

namespace brod {

/// Replaces the package, in one step, when one of its links changes.
ErrorCode RewriteArticlePackage(const LXFile& packageFile, const LinkNames& names);

/// Replaces an unpacked article's index document when one of its links changes.
ErrorCode RewriteManifestLinks(const LXFile& indexFile, const LinkNames& names,
                               bool* changed = nullptr);

/// Unpacks an article without the files that describe its container. "META-INF/encryption.xml"
/// stays, since obfuscated fonts cannot be read without it.
ErrorCode UnpackArticle(const LXFile& packageFile, const LXFile& folder);

}  // namespace brod
