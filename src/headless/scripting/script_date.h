#pragma once

#include <optional>
#include <string>

#include "host/lx_time.h"

namespace headless {

/// Reads an ISO 8601 time as other programs write one: "2030-03-07T10:05:00.250+01:00". The time of
/// day, its seconds and the zone may be left out. No zone means UTC, and a fraction is dropped.
std::optional<LXTime> ParseScriptDate(const std::string& text);

}  // namespace headless
