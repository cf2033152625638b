#include "headless/workers/work_pool.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "headless/workers/usable_cores.h"

namespace headless {
namespace {

TEST(UsableCoresTest, ReadsAQuotaAsTheCoresItAllows) {
  const struct {
    std::string_view text;
    std::optional<unsigned> cores;
  } kCases[] = {
      {"max 100000", std::nullopt}, {"200000 100000", 2U},    {"150000 100000", 2U},
      {"50000 100000", 1U},         {"0 100000", 1U},         {"100000 0", std::nullopt},
      {"", std::nullopt},           {"200000", std::nullopt}, {"2x0000 100000", std::nullopt},
  };
  for (const auto& each : kCases) EXPECT_EQ(CoresOfQuota(each.text), each.cores) << each.text;
}

TEST(UsableCoresTest, CountsOnlyTheCoresThatTheThreadMayRunOn) {
  cpu_set_t before;
  ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
  int first = 0;
  while (!CPU_ISSET(first, &before)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  const unsigned cores = UsableCores();
  const unsigned workers = DefaultWorkerCount();
  ASSERT_EQ(sched_setaffinity(0, sizeof before, &before), 0);
  EXPECT_EQ(cores, 1U);
  if (!std::getenv("BROADSHEET_JOBS")) {
    EXPECT_EQ(workers, 1U);
  }
}

TEST(WorkPoolTest, RunsEveryJobWhenEachWakesOneWorker) {
  std::atomic<int> done = 0;
  {
    WorkPool pool(4);
    for (int job = 0; job < 1000; ++job) pool.Submit([&] { ++done; });
    for (int job = 0; job < 100; ++job) (void)pool.TrySubmitAhead([&] { ++done; });
  }
  EXPECT_GE(done.load(), 1000);
  EXPECT_LE(done.load(), 1100);
}

}  // namespace
}  // namespace headless
