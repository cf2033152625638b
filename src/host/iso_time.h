#pragma once

#include <optional>

#include "host/lx_time.h"
#include "host/wide_string.h"

/// "2014-03-07T09:05:02Z"; nothing for a time that is not valid.
std::optional<WideString> FormatIsoTime(LXTime time);
/// Reads that form alone, and ignores what follows it.
std::optional<LXTime> ParseIsoTime(WideView text);
