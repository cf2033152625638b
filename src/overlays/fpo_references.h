#pragma once

// Finds what the descriptor of a placeholder refers to.

#include "host/error_code.h"
#include "shared/typed_dictionary.h"

namespace brod {

/// Stores a reference with a scheme under "URL", and the file that a path or a "file:" URI names
/// under "File". A relative path is tried in `folder`, then its last component there, and then the
/// path in `assetsFolder`. `kAssetNotFoundErr` when there is no such file.
ErrorCode SetAssetLocation(const ObjectPtr& dictionary, WideView reference, const LXFile& folder,
                           const LXFile& assetsFolder);

/// "navto://stack" stands for the article whose documents lie with the placeholder file.
bool IsNavtoStackLink(WideView url);
/// Sets `url` to the link to that article, which is named after its portrait document or else its
/// landscape one. `kLinkedArticleNotFoundErr` when neither the placeholder's folder nor one
/// directly in it has such a document, and `kFailure` when the placeholder is no file on disk.
ErrorCode ResolveNavtoStackLink(const LXFile& placeholder, WideString& url);

}  // namespace brod
