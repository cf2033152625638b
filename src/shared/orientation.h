#pragma once

#include <cstdint>

namespace brod {

enum class Orientation : std::uint32_t { kPortrait = 0, kLandscape = 1 };

inline constexpr Orientation kOrientations[] = {Orientation::kPortrait, Orientation::kLandscape};

/// One value for each orientation.
template <class T>
struct PerOrientation {
  T portrait{};
  T landscape{};

  T& operator[](Orientation which) {
    return which == Orientation::kPortrait ? portrait : landscape;
  }
  const T& operator[](Orientation which) const {
    return which == Orientation::kPortrait ? portrait : landscape;
  }
};

}  // namespace brod
