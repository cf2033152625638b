/*
 * Runs jobs on a fixed set of threads fed by two queues, whose lengths and running counts are
 * guarded by one mutex. Ordinary jobs make the submitter wait for room, while jobs ahead are
 * refused when there is none, and threads take those first. Work in bands builds on the second
 * kind: the caller and any helpers it gets draw band numbers from a shared counter, so it
 * completes even if no helper ever starts.
 */
#include "headless/workers/work_pool.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "headless/workers/usable_cores.h"
#include "host/wide_string.h"

namespace headless {

WorkPool::WorkPool(unsigned threads) : capacity_(threads) {
  threads_.reserve(threads);
  for (unsigned count = 0; count < threads; ++count) threads_.emplace_back([this] { Work(); });
}

WorkPool::~WorkPool() {
  {
    const std::lock_guard lock(mutex_);
    // Set under the lock, so that a thread about to sleep can't miss it. Jobs still queued are run
    // before the threads end.
    ending_ = true;
  }
  jobWaiting_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void WorkPool::Submit(std::function<void()> job) {
  std::unique_lock lock(mutex_);
  // With 4 threads, 3 jobs running and 1 queued make the next submitter wait. Jobs ahead don't
  // count here.
  roomMade_.wait(lock, [&] { return jobs_.size() + running_ < capacity_; });
  jobs_.push_back(std::move(job));
  lock.unlock();
  jobWaiting_.notify_one();
}

bool WorkPool::TrySubmitAhead(std::function<void()> job) {
  std::unique_lock lock(mutex_);
  if (aheadJobs_.size() + aheadRunning_ >= capacity_) return false;
  aheadJobs_.push_back(std::move(job));
  lock.unlock();
  jobWaiting_.notify_one();
  return true;
}

bool WorkPool::TrySubmitIdle(std::function<void()> job) {
  std::unique_lock lock(mutex_);
  // Unlike the other two, this counts both kinds together, so the job is taken only when a thread
  // is free for it.
  if (ending_ || !jobs_.empty() || !aheadJobs_.empty() || running_ + aheadRunning_ >= capacity_) {
    return false;
  }
  aheadJobs_.push_back(std::move(job));
  lock.unlock();
  jobWaiting_.notify_one();
  return true;
}

bool WorkPool::HasRoomAhead() {
  const std::lock_guard lock(mutex_);
  return aheadJobs_.size() + aheadRunning_ < capacity_;
}

void WorkPool::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    jobWaiting_.wait(lock, [&] { return ending_ || !jobs_.empty() || !aheadJobs_.empty(); });
    const bool ahead = !aheadJobs_.empty();
    auto& queue = ahead ? aheadJobs_ : jobs_;
    // Both queues are empty only when the pool is ending.
    if (queue.empty()) return;
    std::function<void()> job = std::move(queue.front());
    queue.pop_front();
    // The counter is chosen once, so that the one raised here is the one lowered after the job.
    auto& running = ahead ? aheadRunning_ : running_;
    ++running;
    lock.unlock();
    job();
    // What the job holds goes before the next one can start.
    job = nullptr;
    lock.lock();
    --running;
    // Only the caller waits for room.
    roomMade_.notify_one();
  }
}

unsigned DefaultWorkerCount() {
  if (const char* given = std::getenv("BROADSHEET_JOBS")) {
    const std::optional<unsigned> count = ParseDigits<unsigned>(given);
    if (count && *count > 0) return std::min(*count, kMostWorkers);
  }
  return std::clamp(UsableCores(), 1U, kMostWorkers);
}

namespace {

/// What the caller and its helpers share. A helper that starts after the last band was taken
/// finds nothing to do, and touches nothing but this.
struct Bands {
  Bands(const std::function<void(int, int)>& band, int rows, int bandRows, int count)
      : band(&band), rows(rows), bandRows(bandRows), count(count) {}

  // Belongs to the caller and lives only until it returns, so it may be used only for a band that
  // was taken.
  const std::function<void(int, int)>* band;
  int rows;
  int bandRows;
  int count;
  // Runs past the count, as each taker draws one number too many before it stops.
  std::atomic<int> next{0};
  std::mutex mutex;
  std::condition_variable finished;
  int done = 0;

  /// Does bands until none is left to take.
  void Take() {
    int taken = 0;
    for (int index; (index = next.fetch_add(1)) < count; ++taken) {
      const int first = index * bandRows;
      (*band)(first, std::min(rows, first + bandRows));
    }
    if (taken == 0) return;
    // Adding under the mutex also makes what the bands wrote visible to the caller that waits.
    const std::lock_guard lock(mutex);
    done += taken;
    if (done == count) finished.notify_all();
  }
};

}  // namespace

void RunInBands(WorkPool* pool, int rows, int bandRows, const std::function<void(int, int)>& band) {
  if (rows <= 0) return;
  // 100 rows in bands of 32 make 131 / 32, so 4 bands, the last from 96 to 100.
  const int count = (rows + bandRows - 1) / bandRows;
  if (!pool || count == 1) {
    band(0, rows);
    return;
  }
  const auto bands = std::make_shared<Bands>(band, rows, bandRows, count);
  // One helper fewer than bands, as the caller takes some itself; the first refusal ends the
  // asking.
  for (int helper = 1; helper < count && pool->TrySubmitAhead([bands] { bands->Take(); });
       ++helper) {
  }
  bands->Take();
  std::unique_lock lock(bands->mutex);
  // No band is left to take by now, but helpers may still be at work on theirs.
  bands->finished.wait(lock, [&] { return bands->done == count; });
}

}  // namespace headless
