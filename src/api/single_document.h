#pragma once

#include <utility>

#include "shared/export_options.h"

class IDocument;

namespace brod {

/// For the export of one document, which starts in the portrait place with its height as the "wide"
/// dimension and its width as the "narrow" one. An article that is wider than high moves, with its
/// layout name, to the landscape place.
inline void OrientSingleDocument(PerOrientation<IDocument*>& documents,
                                 ArticleExportOptions& options) {
  if (options.WideDimension >= options.NarrowDimension) return;
  std::swap(documents.portrait, documents.landscape);
  std::swap(options.WideDimension, options.NarrowDimension);
  options.LandscapeLayout = std::exchange(options.PortraitLayout, {});
}

}  // namespace brod
