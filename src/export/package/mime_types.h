#pragma once

#include <optional>

#include "host/wide_string.h"

namespace brod {

/// The type that viewers know for a lower-case extension without its dot.
std::optional<WideView> LookupMimeType(WideView extension);

}  // namespace brod
