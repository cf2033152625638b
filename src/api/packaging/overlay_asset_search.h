#pragma once

#include <set>
#include <vector>

#include "host/document.h"
#include "host/packaging.h"
#include "overlays/property_descriptors.h"
#include "shared/overlay_kind.h"

namespace brod {

/// The files of one overlay, which only its labels name and the host would leave behind.
struct PackagedOverlayAsset {
  UIDRef item;
  /// Audio, a panorama, a web view or a 360-degree viewer.
  OverlayKind kind = OverlayKind::kNone;
  /// A folder, or a file that stands for the folder it is in. It exists.
  LXFile file;
};

struct DocumentOverlayAssets {
  std::vector<PackagedOverlayAsset> found;
  /// The names of the pages with an overlay whose files are not to be found.
  std::set<TWString> pagesWithMissingAssets;
};

DocumentOverlayAssets CollectOverlayAssets(const IDocument& document,
                                           const PackageOptions& options);

/// The label that names the files of an overlay of that kind.
const FileProperty& AssetPropertyOf(OverlayKind kind);

}  // namespace brod
