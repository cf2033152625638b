/*
 * Digests bytes as they arrive and remembers the result by device and inode. A lookup answers only
 * while the file's size and modification time match what was noted.
 */
#include "headless/files/written_digests.h"

#include <libdeflate.h>

namespace headless {
namespace {

FileIdentity IdentityOf(const FileStatus& status) { return {status.device, status.inode}; }

}  // namespace

void ContentDigester::Update(std::string_view bytes) {
  // Given no bytes, libdeflate answers the value that a check starts from.
  if (bytes.empty()) return;
  md5_.Update(bytes);
  digests_.crc32 = libdeflate_crc32(digests_.crc32, bytes.data(), bytes.size());
  digests_.size += bytes.size();
}

FileDigests ContentDigester::Finish() {
  digests_.md5 = md5_.Finish();
  // The exchange resets the size and CRC-32, which `Update` would otherwise carry on into the next
  // content.
  return std::exchange(digests_, {});
}

void WrittenDigests::Note(const FileStatus& status, const FileDigests& digests) {
  // A size that differs from the bytes digested means that the digests do not describe this whole
  // file.
  if (status.kind != FileKind::kFile || status.size != digests.size) return;
  entries_.insert_or_assign(IdentityOf(status), Entry{status.modified, digests});
}

std::optional<FileDigests> WrittenDigests::Find(const FileStatus& status) const {
  if (status.kind != FileKind::kFile) return std::nullopt;
  const auto found = entries_.find(IdentityOf(status));
  if (found == entries_.end()) return std::nullopt;
  const auto& [modified, digests] = found->second;
  if (status.size != digests.size || status.modified != modified) return std::nullopt;
  return digests;
}

}  // namespace headless
