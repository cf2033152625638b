// Boost reads its input through type-punned pointers, which is safe only as long as the digest has
// a translation unit of its own.

#include "host/digests.h"

#include <boost/endian/conversion.hpp>
#include <boost/uuid/detail/md5.hpp>

#include <cstdint>
#include <utility>

/// Boost loads whole words from wherever its input lies, so it gets that from an aligned buffer,
/// or from the caller's bytes when they are aligned already.
struct Md5Hasher::Context : boost::uuids::detail::md5 {
  static constexpr std::size_t kBufferSize = 4096;
  static constexpr std::size_t kBlockSize = 64;

  void Flush() { process_bytes(buffer, std::exchange(buffered, 0)); }

  alignas(std::uint32_t) char buffer[kBufferSize] = {};
  std::size_t buffered = 0;
};

Md5Hasher::Md5Hasher() : context_(std::make_unique<Context>()) {}

Md5Hasher::~Md5Hasher() = default;

void Md5Hasher::Update(std::string_view bytes) {
  Context& context = *context_;
  const auto isAligned = [](const char* data) {
    return reinterpret_cast<std::uintptr_t>(data) % alignof(std::uint32_t) == 0;
  };
  if (context.buffered == 0 && isAligned(bytes.data())) {
    const std::size_t whole = bytes.size() / Context::kBlockSize * Context::kBlockSize;
    context.process_bytes(bytes.data(), whole);
    bytes.remove_prefix(whole);
  }
  while (!bytes.empty()) {
    const std::size_t count =
        bytes.copy(context.buffer + context.buffered, Context::kBufferSize - context.buffered);
    bytes.remove_prefix(count);
    context.buffered += count;
    if (context.buffered == Context::kBufferSize) context.Flush();
  }
}

Md5Digest Md5Hasher::Finish() {
  context_->Flush();
  Context::digest_type words;
  context_->get_digest(words);
  *context_ = {};

  // Boost gives the digest as numbers, each with its first byte in the highest place.
  Md5Digest digest;
  for (std::size_t index = 0; index < std::size(words); ++index) {
    boost::endian::store_big_u32(&digest[index * sizeof words[index]], words[index]);
  }
  return digest;
}
