/*
 * Finds the whole, aligned 2 MiB blocks within the memory and advises the kernel on those alone;
 * memory without one is left as it is.
 */
#include "headless/graphics/huge_pages.h"

#include <sys/mman.h>

#include <memory>

namespace headless {

void PreferHugePages(std::span<std::uint8_t> memory) {
  constexpr std::size_t kHugePageSize = std::size_t{2} << 20;
  void* start = memory.data();
  std::size_t size = memory.size();
  if (std::align(kHugePageSize, kHugePageSize, start, size)) {
    madvise(start, size - size % kHugePageSize, MADV_HUGEPAGE);
  }
}

}  // namespace headless
