/*
 * Takes the smaller of two limits on the process: the cores in its affinity mask and the tightest
 * CPU quota on the way from its control group up to the root. A quota that can't be read or parsed
 * counts as no limit, so without any the mask alone decides.
 */
#include "headless/workers/usable_cores.h"

#include <sched.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "host/wide_string.h"

namespace headless {
namespace {

constexpr std::string_view kGroupRoot = "/sys/fs/cgroup";

// A file that can't be opened gives an empty line, which is then taken as no quota.
std::string FirstLine(const std::string& path) {
  std::ifstream file(path);
  std::string line;
  std::getline(file, line);
  return line;
}

/// The process's own group in the unified hierarchy ("0::/user.slice/..."), empty when it has
/// none.
std::string OwnGroup() {
  std::ifstream file("/proc/self/cgroup");
  for (std::string line; std::getline(file, line);) {
    if (line.starts_with("0::")) return line.substr(3);
  }
  return {};
}

/// The smallest quota along the group and the groups above it, each of which limits it.
std::optional<unsigned> GroupQuota() {
  std::string group = OwnGroup();
  if (group.empty()) return std::nullopt;
  std::optional<unsigned> least;
  for (;;) {
    if (const auto cores = CoresOfQuota(FirstLine(std::string(kGroupRoot) + group + "/cpu.max"))) {
      least = std::min(least.value_or(*cores), *cores);
    }
    const std::size_t slash = group.find_last_of('/');
    if (slash == std::string::npos || group == "/") return least;
    // Goes from "/a/b" to "/a" and then "/"; keeping at least one character makes the root the
    // last group asked.
    group.resize(std::max<std::size_t>(slash, 1));
  }
}

unsigned AffinityCores() {
  cpu_set_t mask;
  CPU_ZERO(&mask);
  if (sched_getaffinity(0, sizeof mask, &mask) == 0) return CPU_COUNT(&mask);
  // This may be 0 when the count is unknown, which is why the caller raises it to 1.
  return std::thread::hardware_concurrency();
}

}  // namespace

std::optional<unsigned> CoresOfQuota(std::string_view cpuMax) {
  const std::size_t space = cpuMax.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  const auto quota = ParseDigits<std::uint64_t>(cpuMax.substr(0, space));
  const auto period = ParseDigits<std::uint64_t>(cpuMax.substr(space + 1));
  if (!quota || !period || *period == 0) return std::nullopt;
  // "150000 100000" gives 249999 / 100000, so 2 cores; a quota of 0 would give 0 and is raised to
  // 1.
  return static_cast<unsigned>(std::max<std::uint64_t>(1, (*quota + *period - 1) / *period));
}

unsigned UsableCores() {
  unsigned cores = std::max(AffinityCores(), 1U);
  if (const auto quota = GroupQuota()) cores = std::min(cores, *quota);
  return cores;
}

}  // namespace headless
