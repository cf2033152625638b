#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>

#include "headless/files/folder_steps.h"
#include "host/output_folder.h"

namespace headless {

class FileSystem;

/// Reaches every entry from the folder's descriptor with the `*at` calls, each folder on the way
/// opened with `openat2` beneath the one before it and without links where the kernel has that
/// call, and with `O_NOFOLLOW` where it does not. Every change goes through the checks of the
/// `FileSystem` that opened it, which must outlive it.
class OutputFolder final : public IOutputFolder {
 public:
  OutputFolder(FileSystem& files, LXFile path, OwnedDescriptor folder)
      : files_(files), path_(std::move(path)), folder_(std::move(folder)) {}

  const LXFile& Path() const override { return path_; }
  std::optional<EntryStatus> Status(WideView path) override;
  bool CanPut(WideView path, EntryKind kind) override;
  bool CreateFolder(WideView path) override;
  std::optional<std::string> ReadFile(WideView path, std::size_t limit) override;
  bool Rename(WideView from, WideView to) override;
  bool Remove(WideView path) override;

 private:
  /// The folder that holds an entry, and the entry's name in it. Without a folder when one on the
  /// way is missing.
  struct Place {
    OwnedDescriptor folder;
    std::string name;
    LXFile file;
  };

  /// Nothing, with the reason noted, for a path that is not plain or has on the way something
  /// other than a folder.
  std::optional<Place> Reach(WideView path);
  /// The entry's own status: 0, or ENOENT when it is missing, or the system's error (noted).
  int StatusOf(const Place& place, struct stat& status) const;

  FileSystem& files_;
  LXFile path_;
  OwnedDescriptor folder_;
};

}  // namespace headless
