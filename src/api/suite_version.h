#pragma once

#include <array>
#include <cstdint>

namespace brod {

/// The plug-in's version as scripts and the suite's other plug-ins are told it. They compare it, so
/// it does not follow the module's own version.
using SuiteVersion = std::array<std::uint32_t, 4>;

inline constexpr SuiteVersion kLegacyPlugInVersion{14, 0, 10, 35};
inline constexpr SuiteVersion kArticlePlugInVersion{14, 0, 0, 35};

}  // namespace brod
