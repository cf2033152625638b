/*
 * Runs jobs on a fixed set of threads, fed from two queues under one mutex. `Submit` waits while
 * its queue is full, whereas `TrySubmitAhead` refuses at once, and workers take ahead jobs first.
 * Destruction lets the queued jobs finish before joining.
 */
#include "headless/graphics/work_pool.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string_view>

namespace headless {

WorkPool::WorkPool(unsigned threads) : capacity_(threads) {
  threads_.reserve(threads);
  for (unsigned count = 0; count < threads; ++count) threads_.emplace_back([this] { Work(); });
}

WorkPool::~WorkPool() {
  {
    const std::lock_guard lock(mutex_);
    ending_ = true;
  }
  changed_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void WorkPool::Submit(std::function<void()> job) {
  std::unique_lock lock(mutex_);
  // Running jobs count as well: with four threads, three running and one queued make the next
  // caller wait.
  changed_.wait(lock, [&] { return jobs_.size() + running_ < capacity_; });
  jobs_.push_back(std::move(job));
  lock.unlock();
  changed_.notify_all();
}

bool WorkPool::TrySubmitAhead(std::function<void()> job) {
  std::unique_lock lock(mutex_);
  if (aheadJobs_.size() + aheadRunning_ >= capacity_) return false;
  aheadJobs_.push_back(std::move(job));
  lock.unlock();
  changed_.notify_all();
  return true;
}

void WorkPool::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return ending_ || !jobs_.empty() || !aheadJobs_.empty(); });
    const bool ahead = !aheadJobs_.empty();
    auto& queue = ahead ? aheadJobs_ : jobs_;
    // Both queues are empty here only when the pool is ending.
    if (queue.empty()) return;
    std::function<void()> job = std::move(queue.front());
    queue.pop_front();
    auto& running = ahead ? aheadRunning_ : running_;
    ++running;
    lock.unlock();
    job();
    // What the job holds goes before the next one can start.
    job = nullptr;
    lock.lock();
    --running;
    // Workers and waiting submitters share this condition, so waking just one could wake the wrong
    // kind.
    changed_.notify_all();
  }
}

unsigned DefaultWorkerCount() {
  if (const char* given = std::getenv("BROADSHEET_JOBS")) {
    const std::string_view text(given);
    unsigned count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (error == std::errc() && end == text.data() + text.size() && count > 0) {
      return std::min(count, kMostWorkers);
    }
  }
  // `hardware_concurrency` may return 0, hence the lower bound.
  return std::clamp(std::thread::hardware_concurrency(), 1U, kMostWorkers);
}

}  // namespace headless
