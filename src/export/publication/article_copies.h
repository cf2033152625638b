#pragma once

// The copies of an article that a publication holds, packed or unpacked.

#include "export/publication/article_ids.h"
#include "host/error_code.h"
#include "host/lx_file.h"

namespace brod {

/// Puts a copy of the package at `copy`, in one step, with its links rewritten; the package itself
/// is only read. When no link changes and the package begins as ours do (`BeginsWithMediaType`),
/// the copy is the package as it is, and a copy onto the package leaves it alone. Otherwise the
/// copy is packed again, and a copy onto the package is refused as `kOutputIsInput`, naming it,
/// and nothing is written.
ErrorCode RewriteArticlePackage(const LXFile& packageFile, const LXFile& copy,
                                const LinkNames& names);

/// Whether the package's first item is "mimetype", stored, with our media type, where a viewer
/// looks for it.
bool BeginsWithMediaType(const LXFile& packageFile);

/// Unpacks an article without the files that describe its container. "META-INF/encryption.xml"
/// stays, since obfuscated fonts cannot be read without it.
ErrorCode UnpackArticle(const LXFile& packageFile, const LXFile& folder);

}  // namespace brod
