#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "host/digests.h"
#include "host/scope.h"

namespace brod {

/// Takes the MD5 of bytes that go by on a thread of its own, so that whoever hands them over, as a
/// copy does, goes on at once. Holds at most a few mebibytes of them at a time: when its thread is
/// behind, `Update` waits for it.
class BackgroundMd5 : Pinned {
 public:
  BackgroundMd5();
  /// Stops the thread, also when the digest was not asked for.
  ~BackgroundMd5();

  void Update(std::string_view bytes);
  /// Of all that was handed over; waits for the thread to have taken it all. Once only.
  Md5Digest Finish();

 private:
  void HashChunks();
  /// Hands the chunk that is being filled to the thread, and takes a free one, waiting if need be.
  void HandOver();

  std::mutex mutex_;
  std::condition_variable changed_;
  /// Filled, in order, for the thread to hash.
  std::deque<std::string> full_;
  /// Hashed, for the caller to fill again.
  std::deque<std::string> free_;
  bool finished_ = false;
  /// Only the caller uses it.
  std::string filling_;
  /// Only the thread uses it until it has ended.
  Md5Hasher md5_;
  std::jthread thread_;
};

}  // namespace brod
