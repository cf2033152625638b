#pragma once

#include <cstdint>

namespace brod {

/// The side on which a publication has its spine.
enum class BindingDirection : std::int32_t { kLeft = 0, kRight = 1 };

}  // namespace brod
