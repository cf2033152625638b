#pragma once

#include <optional>
#include <string_view>

namespace headless {

/// How many cores the process may keep busy: those of its affinity mask, and no more than its
/// control group's CPU quota allows, rounded up. At least 1.
unsigned UsableCores();

/// The cores that a quota allows, from the text of a version 2 `cpu.max` ("QUOTA PERIOD", or
/// "max PERIOD" for none), rounded up. Nothing for no quota or a text that is not one.
std::optional<unsigned> CoresOfQuota(std::string_view cpuMax);

}  // namespace headless
