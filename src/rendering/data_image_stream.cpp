/*
 * Passes the host's block requests on to the data interface of the same object, which reads from
 * the raster source.
 */
#include "rendering/data_image_stream.h"

namespace brod {

std::span<const std::uint8_t> BrodDataImageStreamData::ReadBlock(const PixelRect& request) {
  if (!source_ || request.right > bounds_.right || request.bottom > bounds_.bottom) return {};
  // With bounds that start at (10, 20), a request {0, 0, 50, 40} reads {10, 20, 50, 40}.
  return source_->ReadBlock(
      {request.left + bounds_.left, request.top + bounds_.top, request.right, request.bottom});
}

std::span<const std::uint8_t> BrodDataImageStream::ReadBlock(const PixelRect& block) {
  const auto data = Query<IBrodDataImageStreamData>(this);
  return data ? data->ReadBlock(block) : std::span<const std::uint8_t>();
}

}  // namespace brod
