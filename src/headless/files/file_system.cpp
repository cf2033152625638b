#include "headless/files/file_system.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "headless/files/file_stream.h"
#include "host/error_utils.h"
#include "host/temporary_files.h"

namespace fs = std::filesystem;

namespace headless {
namespace {

constexpr unsigned long kNetworkFileSystems[] = {
    NFS_SUPER_MAGIC, SMB_SUPER_MAGIC, SMB2_SUPER_MAGIC, CIFS_SUPER_MAGIC,
    AFS_SUPER_MAGIC, AFS_FS_MAGIC,    CEPH_SUPER_MAGIC,
};

/// Puts a regular file's bytes on the disk. Anything else, and a failure, is left as it is: the
/// rename that follows still tells whether the file took its place.
void SyncFile(const LXFile& file) {
  const int handle = open(file.Native().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (handle < 0) return;
  struct stat status {};
  if (fstat(handle, &status) == 0 && S_ISREG(status.st_mode)) fsync(handle);
  close(handle);
}

}  // namespace

std::unique_ptr<ITWStream> FileSystem::OpenRead(const LXFile& file) {
  return FileStream::OpenRead(file);
}

std::unique_ptr<ITWStream> FileSystem::OpenWrite(const LXFile& file) {
  return FileStream::OpenWrite(file, [this] { return ++writeCount_ != failingWrite_; });
}

bool FileSystem::CreateFolder(const LXFile& folder) {
  std::error_code error;
  if (folder.IsLocatable()) fs::create_directories(folder.Native(), error);
  if (folder.IsFolder()) return true;
  ErrorUtils::NoteSystemReason(folder, error ? error.value() : ENOTDIR);
  return false;
}

bool FileSystem::Remove(const LXFile& file) {
  if (!file.IsLocatable()) return false;
  std::error_code error;
  fs::remove_all(file.Native(), error);
  held_.Release(file);
  return !error;
}

bool FileSystem::Rename(const LXFile& from, const LXFile& to) {
  if (!from.IsLocatable() || !to.IsLocatable()) return false;
  if (++renameCount_ == failingRename_) {
    ErrorUtils::NoteSystemReason(to, EIO);
    return false;
  }
  SyncFile(from);
  std::error_code error;
  fs::rename(from.Native(), to.Native(), error);
  if (error) ErrorUtils::NoteSystemReason(to, error.value());
  // What took a target's place is no longer a draft that anyone could take for abandoned.
  if (!error) held_.Release(from);
  return !error;
}

bool FileSystem::Copy(const LXFile& from, const LXFile& to) {
  if (from.IsSameAs(to)) return true;
  const auto source = OpenRead(from);
  if (!source) return false;
  ReplacementFile copy(to);
  const auto target = OpenWrite(copy.Path());
  if (!target || !CopyStream(*source, *target) || !target->Close()) return false;

  std::error_code error;
  const fs::file_time_type modified = fs::last_write_time(from.Native(), error);
  if (!error) fs::last_write_time(copy.Path().Native(), modified, error);
  return copy.Commit();
}

LXFile FileSystem::CreateUniqueFolder(const LXFile& parent, WideView prefix) {
  constexpr mode_t kOwnerOnly = 0700;
  return CreateUnique(parent, prefix, {},
                      [](const std::string& path) { return mkdir(path.c_str(), kOwnerOnly) == 0; });
}

LXFile FileSystem::CreateUniqueFile(const LXFile& parent, WideView prefix, WideView suffix) {
  // Not mkstemp: a file that is renamed into place must have the permissions of any new file.
  constexpr mode_t kReadWriteForAll = 0666;
  return CreateUnique(parent, prefix, suffix, [](const std::string& path) {
    const int handle =
        open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kReadWriteForAll);
    return handle >= 0 && close(handle) == 0;
  });
}

LXFile FileSystem::CreateUniqueLink(const LXFile& file, WideView prefix, WideView suffix) {
  if (!file.IsFile() || file.IsSymbolicLink()) return {};
  // A file system without second names is no failure: the caller goes on without one.
  return CreateUnique(
      file.Parent(), prefix, suffix,
      [&](const std::string& path) { return link(file.Native().c_str(), path.c_str()) == 0; },
      /*noteFailure=*/false);
}

LXFile FileSystem::CreateUnique(const LXFile& parent, WideView prefix, WideView suffix,
                                const std::function<bool(const std::string&)>& create,
                                bool noteFailure) {
  held_.RemoveAbandonedOnce(parent, prefix);
  std::random_device random;
  for (;;) {
    LXFile entry =
        parent / FromUtf8(fmt::format("{}{:08x}{}", ToUtf8(prefix), random(), ToUtf8(suffix)));
    if (!entry.IsLocatable()) return {};
    if (create(entry.Native())) {
      if (held_.Hold(entry)) return entry;
    } else if (errno != EEXIST) {
      // The name is the host's own; the folder is what the user can do something about.
      if (noteFailure) ErrorUtils::NoteSystemReason(parent, errno);
      return {};
    }
  }
}

std::optional<std::vector<LXFile>> FileSystem::List(const LXFile& folder) const {
  if (!folder.IsLocatable()) return std::nullopt;
  std::vector<LXFile> entries;
  std::error_code error;
  for (fs::directory_iterator entry(folder.Native(), error), end; !error && entry != end;
       entry.increment(error)) {
    entries.push_back(LXFile::FromNative(entry->path().native()));
  }
  if (error) return std::nullopt;
  std::ranges::sort(entries);
  return entries;
}

bool FileSystem::IsOnServerVolume(const LXFile& file) const {
  if (std::ranges::any_of(serverVolumes_, [&](const LXFile& v) { return file.IsWithin(v); })) {
    return true;
  }
  struct statfs volume {};
  return file.IsLocatable() && statfs(file.Native().c_str(), &volume) == 0 &&
         std::ranges::count(kNetworkFileSystems, static_cast<unsigned long>(volume.f_type)) > 0;
}

}  // namespace headless
