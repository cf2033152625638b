#pragma once

#include <cstdint>
#include <span>

namespace headless {

/// Asks the system to back newly allocated pixels with huge pages. Faulting them in 4 KiB at a time
/// can take a third of the time of a page image. It is only a hint, and changes no byte.
void PreferHugePages(std::span<std::uint8_t> memory);

}  // namespace headless
