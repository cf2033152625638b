/*
 * Checks how many cores and workers are counted under a quota or a narrowed affinity, and which
 * jobs a WorkPool accepts and runs. The pool tests observe it through atomic counters that the
 * jobs change, and rely on its destructor waiting for the jobs.
 */
#include "headless/workers/work_pool.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <thread>

#include "headless/workers/usable_cores.h"

namespace headless {
namespace {

TEST(UsableCoresTest, ReadsAQuotaAsTheCoresItAllows) {
  // The quota is divided by the period and rounded up, with one core as the least: 150000 over
  // 100000 gives 2, and 0 gives 1. No limit, a period of 0 or malformed text gives no number.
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
  // The mask is put back before the counts are compared, so later tests have their cores again.
  ASSERT_EQ(sched_setaffinity(0, sizeof before, &before), 0);
  EXPECT_EQ(cores, 1U);
  if (!std::getenv("BROADSHEET_JOBS")) {
    EXPECT_EQ(workers, 1U);
  }
}

TEST(WorkPoolTest, RunsEveryJobWhenEachWakesOneWorker) {
  std::atomic<int> done = 0;
  {
    // The inner scope ends the pool, and with it all accepted jobs, before the counter is read.
    WorkPool pool(4);
    for (int job = 0; job < 1000; ++job) pool.Submit([&] { ++done; });
    // These may be refused, so the total lies between 1000 and 1100.
    for (int job = 0; job < 100; ++job) (void)pool.TrySubmitAhead([&] { ++done; });
  }
  EXPECT_GE(done.load(), 1000);
  EXPECT_LE(done.load(), 1100);
}

TEST(WorkPoolTest, TakesHelpOnlyWhileAThreadHasNothingToDo) {
  std::atomic<bool> released = false;
  std::atomic<int> started = 0;
  const auto hold = [&] {
    ++started;
    while (!released) std::this_thread::yield();
  };
  const auto startedAll = [&](int count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (started < count && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::yield();
    }
    return started == count;
  };
  WorkPool pool(2);
  // Before the pool ends, which waits for its jobs.
  const ScopeExit release([&] { released = true; });
  pool.Submit(hold);
  ASSERT_TRUE(startedAll(1));
  EXPECT_TRUE(pool.TrySubmitIdle(hold));
  ASSERT_TRUE(startedAll(2));
  // Both threads are now held, so none is idle to take this job.
  EXPECT_FALSE(pool.TrySubmitIdle([] {}));
}

}  // namespace
}  // namespace headless
