#pragma once

#include <map>
#include <optional>
#include <string_view>

#include "headless/files/file_identity.h"
#include "host/digests.h"

namespace headless {

/// Takes the MD5 and CRC-32 of bytes as they are written, in order.
class ContentDigester {
 public:
  void Update(std::string_view bytes);
  FileDigests Finish();

 private:
  Md5Hasher md5_;
  FileDigests digests_;
};

/// The digests of the files that the host wrote whole, by file. A file that has changed since, in
/// size or in modification time, has none; nor has one that is opened for writing again.
class WrittenDigests {
 public:
  /// `status` is the file's once it was written.
  void Note(const FileStatus& status, const FileDigests& digests);
  void Forget(FileIdentity file) { entries_.erase(file); }
  /// Of the file that `status` describes, as it is now.
  std::optional<FileDigests> Find(const FileStatus& status) const;

 private:
  struct Entry {
    LXTime modified;
    FileDigests digests;
  };

  std::map<FileIdentity, Entry> entries_;
};

}  // namespace headless
