#pragma once

#include <cstdint>

#include "shared/image_files.h"
#include "shared/orientation.h"

namespace brod {

/// The sizes of the images that are rendered for one orientation.
struct PageImageSizes {
  PixelSize page;
  PixelSize thumbnail;
  PixelSize scrubber;
  PixelSize toc;
};

/// The sizes of everything that an export renders: `sizes[orientation].thumbnail`.
struct ArticleImageSizes : PerOrientation<PageImageSizes> {
  /// In pixels per inch.
  std::uint32_t resolution = 0;
};

/// When either side is 0, the table of a 1024 x 768 article at 72 pixels per inch.
ArticleImageSizes ComputeArticleImageSizes(std::uint32_t narrow, std::uint32_t wide);

}  // namespace brod
