/*
 * Makes and removes temporary files, and replaces a file by renaming a draft over it; a path that
 * is set marks ownership, and clearing it gives that up.
 */
#include "host/temporary_files.h"

#include <utility>

#include "host/error_utils.h"
#include "host/file_system.h"

TemporaryPath& TemporaryPath::operator=(TemporaryPath other) noexcept {
  // The old path leaves with `other`, whose destructor removes it.
  std::swap(path_, other.path_);
  return *this;
}

TemporaryPath::~TemporaryPath() {
  if (path_.HasPath()) host::Files().Remove(path_);
}

TemporaryPath TemporaryPath::NewFolder(WideView prefix) {
  IFileSystem& files = host::Files();
  return TemporaryPath(files.CreateUniqueFolder(files.GetTemporaryFolder(), prefix));
}

TemporaryPath TemporaryPath::NewFile(WideView prefix, WideView suffix) {
  IFileSystem& files = host::Files();
  return TemporaryPath(files.CreateUniqueFile(files.GetTemporaryFolder(), prefix, suffix));
}

LXFile TemporaryPath::Keep() { return std::exchange(path_, {}); }

ReplacementFile::ReplacementFile(LXFile target) : target_(std::move(target)) {
  if (!host::Files().CanPutFile(target_)) return;
  // In the target's own folder, the later rename need not cross file systems.
  draft_ = TemporaryPath(host::Files().CreateUniqueFile(target_.Parent(), u".draft-", u".tmp"));
}

bool ReplacementFile::Commit() {
  if (!draft_ || !host::Files().Rename(draft_.Path(), target_)) return false;
  // Without this the destructor would try to remove a path that has moved away.
  draft_.Keep();
  return true;
}
