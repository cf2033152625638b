#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "host/scope.h"

namespace headless {

/// More workers than this only cost memory.
inline constexpr unsigned kMostWorkers = 256;

/// Threads that run jobs in the order given. At most as many jobs as there are threads wait or
/// run at a time; giving one more waits for room, so that what the jobs hold grows with the
/// threads and not with the work. Jobs that prepare what the caller will soon need have a lane of
/// their own, with as much room, and go first. A job must catch what it throws.
class WorkPool : Pinned {
 public:
  explicit WorkPool(unsigned threads);
  /// Runs the jobs that are left, and ends the threads.
  ~WorkPool();

  void Submit(std::function<void()> job);
  /// Gives a job of the first lane, only when there is room for it at once.
  bool TrySubmitAhead(std::function<void()> job);
  /// Gives a job of the first lane only when a thread has nothing to do and no job waits, so that
  /// it takes no room from the work given: for help that the giver can do without, should it never
  /// start. The pool's own threads may give these too.
  bool TrySubmitIdle(std::function<void()> job);
  /// Whether `TrySubmitAhead` would take a job now. Only the threads that give jobs take room, so
  /// for the one thread that gives them all, the answer holds until it gives the next.
  bool HasRoomAhead();

 private:
  void Work();

  std::mutex mutex_;
  /// Workers wait on the one, and the caller that gives a job on the other, so that a job wakes
  /// one worker and not all of them.
  std::condition_variable jobWaiting_;
  std::condition_variable roomMade_;
  std::deque<std::function<void()>> jobs_;
  std::deque<std::function<void()>> aheadJobs_;
  std::size_t running_ = 0;
  std::size_t aheadRunning_ = 0;
  const std::size_t capacity_;
  bool ending_ = false;
  std::vector<std::thread> threads_;
};

/// How many threads should do the host's heavy work: `BROADSHEET_JOBS`, when it holds a whole
/// number from 1 on, or else one for each core that the process may use (`UsableCores`); at most
/// `kMostWorkers`.
unsigned DefaultWorkerCount();

/// Calls `band(first, end)` for rows `[first, end)` of `[0, rows)`, `bandRows` at a time, on the
/// calling thread and on those of `pool`'s threads that have room now, and returns once every row
/// is done. Without a pool, or with none of its threads free, the caller does it all. Only from a
/// thread that is none of the pool's; `band` must not throw, and may run on several rows at once.
void RunInBands(WorkPool* pool, int rows, int bandRows, const std::function<void(int, int)>& band);

}  // namespace headless
