#pragma once

// Digests of file content that both sides take: the plug-in for what it lists, the host for what it
// writes and stores.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

/// An MD5 digest (RFC 1321), its first byte first.
using Md5Digest = std::array<std::uint8_t, 16>;

/// A digest that is fed piece by piece, on one thread at a time.
class Md5Hasher {
 public:
  Md5Hasher();
  ~Md5Hasher();
  Md5Hasher(const Md5Hasher&) = delete;
  Md5Hasher& operator=(const Md5Hasher&) = delete;

  void Update(std::string_view bytes);
  /// The digest of all that was fed. Starts afresh.
  Md5Digest Finish();

 private:
  struct Context;
  std::unique_ptr<Context> context_;
};

/// What a file held when the host wrote it (`IFileSystem::GetWrittenDigests`).
struct FileDigests {
  Md5Digest md5{};
  /// As ZIP takes it.
  std::uint32_t crc32 = 0;
  std::uint64_t size = 0;

  friend bool operator==(const FileDigests&, const FileDigests&) = default;
};
