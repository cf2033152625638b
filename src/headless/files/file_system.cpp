#include "headless/files/file_system.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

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

}  // namespace

std::unique_ptr<ITWStream> FileSystem::OpenRead(const LXFile& file) {
  // What a worker is still writing is the run's own, and so no input.
  if (auto pending = pending_.Find(file)) return std::make_unique<PendingReadStream>(pending);
  auto stream = FileStream::OpenRead(file);
  if (stream && outsideLooks_ == 0 && !IsScratch(file)) {
    record_.NoteRead(file, stream->Identity());
  }
  return stream;
}

void FileSystem::NoteLibraryRead(const LXFile& file) {
  if (!libraryReads_.insert(file).second) return;
  if (const auto identity = IdentityAt(file, NameLinks::kFollow)) record_.NoteRead(file, *identity);
}

ErrorCode FileSystem::CheckReplacing(const LXFile& name, bool outputsMayGo, NameLinks links,
                                     std::optional<FileIdentity> incoming,
                                     ProcessHolds* holds) const {
  BROD_TRY(record_.CheckReplacement(name, outputsMayGo, links, incoming));
  if (IsScratch(name)) return kSuccess;
  ProcessHolds own;
  return record_.CheckHeld(name, links, holds ? *holds : own);
}

std::unique_ptr<ITWStream> FileSystem::OpenWrite(const LXFile& file) {
  const bool isScratch = IsScratch(file);
  if (IdentityAt(file, NameLinks::kName)) {
    if (CheckReplacing(file, isScratch, NameLinks::kFollow) != kSuccess) return nullptr;
  } else if (isScratch) {
    if (!MakeOwnEntry(file, OwnKind::kFile)) return nullptr;
  } else if (record_.CheckCreation(file) != kSuccess) {
    return nullptr;
  }
  if (const auto pending = pending_.Find(file)) {
    pending->Wait();
    pending_.AbortBelow(file);
  }
  auto stream = FileStream::OpenWrite(file, [this] { return ++writeCount_ != failingWrite_; });
  if (stream) {
    pending_.ForgetDigests(stream->Identity());
    record_.NoteMade(stream->Identity());
    if (!isScratch) record_.NotePutInPlace(stream->Identity());
  }
  return stream;
}

bool FileSystem::CreateFolder(const LXFile& folder) {
  if (!folder.IsFolder() && !IsScratch(folder) && record_.CheckCreation(folder) != kSuccess) {
    return false;
  }
  return MakeFolders(folder);
}

bool FileSystem::Remove(const LXFile& file) {
  if (!file.IsLocatable() || !MayRemove(file)) return false;
  pending_.AbortBelow(file);
  const std::vector<int> held = lateRelease_.HoldAll(file);
  std::error_code error;
  fs::remove_all(file.Native(), error);
  lateRelease_.Release(held);
  if (error) ErrorUtils::NoteSystemReason(file, error.value());
  // What could not go stays the run's own, and in its journal for the next run.
  if (!IdentityAt(file, NameLinks::kName)) LetGo(file);
  return !error;
}

bool FileSystem::Rename(const LXFile& from, const LXFile& to) {
  if (!from.IsLocatable() || !to.IsLocatable()) return false;
  return RenameWith(from, to, [&] {
    std::error_code error;
    fs::rename(from.Native(), to.Native(), error);
    return error.value();
  });
}

bool FileSystem::RenameWith(const LXFile& from, const LXFile& to,
                            const std::function<int()>& rename) {
  if (++renameCount_ == failingRename_) {
    ErrorUtils::NoteSystemReason(to, EIO);
    return false;
  }
  // An input leaves its name, which is lost to its readers; an output only moves, and a name
  // that the run made for itself is no one else's.
  if (!IsScratch(from) && CheckReplacing(from, true, NameLinks::kName) != kSuccess) {
    return false;
  }
  const bool isScratch = IsScratch(to);
  const auto incoming = IdentityAt(from, NameLinks::kName);
  const auto displaced = IdentityAt(to, NameLinks::kName);
  if (displaced) {
    if (CheckReplacing(to, isScratch, NameLinks::kFollow, incoming) != kSuccess) {
      return false;
    }
  } else if (!isScratch && record_.CheckCreation(to) != kSuccess) {
    return false;
  }
  // A file of the run's own, finished or still being made by a worker, only takes another name of
  // the run's own. Any other rename puts finished work in place, such as a draft that becomes the
  // package: it waits for the workers, fails when one of them failed, and makes the file's bytes
  // durable first.
  const auto pending = pending_.Find(from);
  const bool staysWithinRun = !displaced && isScratch && (pending || IsScratch(from));
  if (!staysWithinRun) {
    if (const auto failed = pending_.WaitAll()) {
      ErrorUtils::NoteSystemReason(failed->first, failed->second);
      return false;
    }
    if (const int lost = SyncEntry(from.Native())) {
      ErrorUtils::NoteSystemReason(from, lost);
      return false;
    }
  }
  const int displacedFile = displaced ? lateRelease_.Hold(to, *displaced) : -1;
  if (const int error = rename()) {
    lateRelease_.Release(displacedFile);
    ErrorUtils::NoteSystemReason(to, error);
    return false;
  }
  lateRelease_.Release(displacedFile);
  if (pending) pending->MoveTo(to);
  // What took a target's place is no longer a draft that anyone could take for abandoned.
  LetGo(from);
  if (incoming && !isScratch) record_.NotePutInPlace(*incoming, displaced);
  return true;
}

bool FileSystem::Copy(const LXFile& from, const LXFile& to) {
  if (from.IsSameAs(to)) return true;
  const auto source = OpenRead(from);
  if (!source) return false;
  ReplacementFile copy(to);
  if (!copy) return false;
  const auto target = OpenWrite(copy.Path());
  if (!target || !CopyStream(*source, *target) || !target->Close()) return false;

  std::error_code error;
  const fs::file_time_type modified = fs::last_write_time(from.Native(), error);
  if (!error) fs::last_write_time(copy.Path().Native(), modified, error);
  return copy.Commit();
}

std::optional<std::vector<LXFile>> FileSystem::List(const LXFile& folder) const {
  if (!folder.IsLocatable()) return std::nullopt;
  std::vector<LXFile> entries;
  std::error_code error;
  // The run's journal is the host's, and no entry that the plug-in has to know of.
  const std::string journal = journal_.Folder();
  for (fs::directory_iterator entry(folder.Native(), error), end; !error && entry != end;
       entry.increment(error)) {
    if (entry->path().native() != journal) {
      entries.push_back(LXFile::FromNative(entry->path().native()));
    }
  }
  if (error) {
    // As with a file, a folder that is not there is more often an answer than a failure.
    if (error != std::errc::no_such_file_or_directory)
      ErrorUtils::NoteSystemReason(folder, error.value());
    return std::nullopt;
  }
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
