#pragma once

// Single steps beneath a folder's descriptor, none of which follows a link.

#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

#include "host/output_folder.h"

namespace headless {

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

/// The folder `name` in `folder`, opened only to reach what it holds: with `openat2` beneath it
/// and without links where the kernel has that call, with `O_NOFOLLOW` where it does not. -1, with
/// `errno`, when it is missing (ENOENT), a link or no folder.
int OpenFolderIn(int folder, const std::string& name);
/// Whether `openat2` is tried first; without it, as on a kernel that lacks the call, each step is
/// taken with `O_NOFOLLOW` alone. It is tried until the kernel says that it lacks it.
void UseOpenat2(bool use);

/// Notes what stands at `file` in the place of something of the `wanted` kind.
void NoteKind(const LXFile& file, mode_t mode, EntryKind wanted);
/// Notes why `name` in `folder` could not be opened as a folder, the system having said `reason`.
void NoteNoFolder(int folder, const std::string& name, const LXFile& file, int reason);

/// The names of a plain relative path; nothing for one that is empty, absolute or has an empty,
/// "." or ".." component.
std::optional<std::vector<std::string>> Components(WideView path);
EntryStatus StatusFrom(const struct stat& status);
OwnedDescriptor Duplicate(const OwnedDescriptor& handle);

}  // namespace headless
