#pragma once

#include <cstdint>
#include <memory>

#include "host/stream.h"

namespace brod {

/// Reads the zlib stream that `source` is at, which must outlive the result. It ends early where
/// the data is damaged or cut off, and after `limit` inflated bytes. Null when it cannot begin.
std::unique_ptr<ITWStream> OpenInflatingStream(ITWStream& source, std::uint32_t limit);

}  // namespace brod
