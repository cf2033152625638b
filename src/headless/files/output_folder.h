#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>

#include "host/output_folder.h"

namespace headless {

class FileSystem;

/// A descriptor that closes with its owner.
class OwnedDescriptor {
 public:
  explicit OwnedDescriptor(int handle = -1) : handle_(handle) {}
  OwnedDescriptor(OwnedDescriptor&& other) noexcept : handle_(other.handle_) { other.handle_ = -1; }
  OwnedDescriptor& operator=(OwnedDescriptor other) noexcept;
  ~OwnedDescriptor();

  int Get() const { return handle_; }
  bool IsOpen() const { return handle_ >= 0; }

 private:
  int handle_;
};

/// Reaches every entry from the folder's descriptor with the `*at` calls, each folder on the way
/// opened with `openat2` beneath the one before it and without links where the kernel has that
/// call, and with `O_NOFOLLOW` where it does not. Every change goes through the checks of the
/// `FileSystem` that opened it, which must outlive it.
class OutputFolder final : public IOutputFolder {
 public:
  OutputFolder(FileSystem& files, LXFile path, OwnedDescriptor folder)
      : files_(files), path_(std::move(path)), folder_(std::move(folder)) {}

  /// Whether `openat2` is tried first; without it, as on a kernel that lacks the call, each step
  /// is taken with `O_NOFOLLOW` alone. It is tried until the kernel says that it lacks it.
  static void UseOpenat2(bool use);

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
