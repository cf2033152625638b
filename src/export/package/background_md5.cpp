#include "export/package/background_md5.h"

namespace brod {
namespace {

// Enough for the thread to hash while the caller fills the next ones, and few enough that the
// memory stays small: an MD5 takes a block of a mebibyte in about 2 ms.
constexpr std::size_t kChunkSize = std::size_t{1} << 20;
constexpr std::size_t kChunkCount = 4;

}  // namespace

BackgroundMd5::BackgroundMd5() {
  for (std::size_t count = 0; count < kChunkCount - 1; ++count) {
    free_.emplace_back().reserve(kChunkSize);
  }
  filling_.reserve(kChunkSize);
  thread_ = std::jthread([this] { HashChunks(); });
}

BackgroundMd5::~BackgroundMd5() {
  {
    const std::lock_guard lock(mutex_);
    finished_ = true;
    full_.clear();
  }
  changed_.notify_all();
}

void BackgroundMd5::Update(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t count = std::min(bytes.size(), kChunkSize - filling_.size());
    filling_.append(bytes.substr(0, count));
    bytes.remove_prefix(count);
    if (filling_.size() == kChunkSize) HandOver();
  }
}

Md5Digest BackgroundMd5::Finish() {
  {
    std::unique_lock lock(mutex_);
    full_.push_back(std::move(filling_));
    finished_ = true;
  }
  changed_.notify_all();
  thread_.join();
  return md5_.Finish();
}

void BackgroundMd5::HandOver() {
  std::unique_lock lock(mutex_);
  full_.push_back(std::move(filling_));
  changed_.notify_all();
  changed_.wait(lock, [&] { return !free_.empty(); });
  filling_ = std::move(free_.front());
  free_.pop_front();
  filling_.clear();
}

void BackgroundMd5::HashChunks() {
  std::unique_lock lock(mutex_);
  while (true) {
    changed_.wait(lock, [&] { return finished_ || !full_.empty(); });
    if (full_.empty()) return;
    std::string chunk = std::move(full_.front());
    full_.pop_front();
    lock.unlock();
    md5_.Update(chunk);
    lock.lock();
    free_.push_back(std::move(chunk));
    changed_.notify_all();
  }
}

}  // namespace brod
