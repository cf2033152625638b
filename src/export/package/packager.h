#pragma once

#include <set>

#include "export/export_context.h"

namespace brod {

/// The packaging of one export.
struct ArticlePackager {
  const ArticleExportContext& context;
  /// The package to make, or the folder to write into. With `outputToDirectory`, a path that is no
  /// existing folder stands for its parent.
  LXFile outputFile{};
  /// Must exist. The index, overlay and manifest documents are written there, and stay there.
  LXFile workFolder{};
  bool outputToDirectory = false;
  bool showProgress = false;
  /// The plug-ins that the documents name as having taken part.
  std::set<PluginID> providerPluginIDs{};
};

/// Writes the article's documents and stores them with every file that they name.
///
/// A package file, and the second one for the overlay resources, replace the earlier ones only when
/// all went well. A folder is left as far as it was written.
ErrorCode Package(const ArticlePackager& job);

}  // namespace brod
