#pragma once

// The entries of a dictionary-driven export that name files.

#include "export/assets.h"
#include "host/error_code.h"
#include "shared/typed_dictionary.h"

namespace brod {

/// `kAssetUnreadableErr` for an entry that is incomplete or has a value that makes no sense, or
/// whose thumbnail or scrubber cannot be measured.
ErrorCode ReadAssetEntry(const ObjectPtr& entry, Asset& asset);

/// `kInvalidAssetEntryErr` for an entry without a file, or with a path that leaves the package.
ErrorCode ReadDependencyEntry(const ObjectPtr& entry, AssetDependency& dependency);

}  // namespace brod
