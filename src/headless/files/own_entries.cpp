#include <fmt/core.h>
#include <sys/stat.h>

#include <cerrno>
#include <random>
#include <vector>

#include "headless/files/file_system.h"
#include "headless/files/journal_format.h"
#include "host/error_utils.h"

// What the file system makes for the run's own use, each entry through the journal, and the sweep
// of what ended runs made so.

namespace headless {

FileSystem::FileSystem(ITWUnknown& object, StandardFolders folders)
    : CTWUnknown(object), folders_(std::move(folders)), journal_(folders_.temporary) {
  // Before anything is read nothing is an input, but the sweep asks as every removal asks.
  Journal::SweepEndedRuns(folders_.temporary, [this](const std::string& path) {
    return record_.CheckReplacement(LXFile::FromNative(path), true, NameLinks::kName) == kSuccess;
  });
}

LXFile FileSystem::CreateUniqueFolder(const LXFile& parent, WideView prefix) {
  return CreateUnique(parent, prefix, {}, OwnKind::kFolder, [this](const std::string& path) {
    return journal_.MakeFolder(path, kOwnerOnly);
  });
}

LXFile FileSystem::CreateUniqueFile(const LXFile& parent, WideView prefix, WideView suffix) {
  return CreateUnique(parent, prefix, suffix, OwnKind::kFile,
                      [this](const std::string& path) { return journal_.MakeFile(path); });
}

LXFile FileSystem::CreateUniqueLink(const LXFile& file, WideView prefix, WideView suffix) {
  if (!file.IsFile() || file.IsSymbolicLink()) return {};
  return CreateUnique(file.Parent(), prefix, suffix, OwnKind::kLink, [&](const std::string& path) {
    Journal::Made made = journal_.MakeLink(file.Native(), path);
    // A file system without second names is no failure: the caller goes on
    // without one.
    if (made.error != EEXIST && made.error != Journal::kJournalFailed) {
      made.error = 0;
    }
    return made;
  });
}

LXFile FileSystem::CreateUnique(const LXFile& parent, WideView prefix, WideView suffix,
                                OwnKind kind,
                                const std::function<Journal::Made(const std::string&)>& make) {
  std::random_device random;
  for (;;) {
    LXFile entry =
        parent / FromUtf8(fmt::format("{}{:08x}{}", ToUtf8(prefix), random(), ToUtf8(suffix)));
    if (!entry.IsLocatable()) return {};
    const Journal::Made made = make(entry.Native());
    if (made.identity) {
      held_.Hold(entry, kind);
      // A second name makes the file no more the run's own than it was.
      if (kind != OwnKind::kLink) {
        record_.NoteMade({made.identity->device, made.identity->inode});
      }
      return entry;
    }
    if (made.error == EEXIST) continue;
    // The name is the host's own; the folder is what the user can do something about.
    if (made.error > 0) ErrorUtils::NoteSystemReason(parent, made.error);
    return {};
  }
}

bool FileSystem::MakeOwnEntry(const LXFile& entry, OwnKind kind) {
  const Journal::Made made = kind == OwnKind::kFolder
                                 ? journal_.MakeFolder(entry.Native(), kFolderForAll)
                                 : journal_.MakeFile(entry.Native());
  if (made.identity) {
    record_.NoteMade({made.identity->device, made.identity->inode});
    return true;
  }
  // Someone of the run's own, such as a worker, was first.
  if (made.error == EEXIST) return true;
  if (made.error > 0) ErrorUtils::NoteSystemReason(entry, made.error);
  return false;
}

bool FileSystem::MakeFolders(const LXFile& folder) {
  if (!folder.IsLocatable()) return false;
  std::vector<LXFile> missing;
  for (LXFile level = folder; !IdentityAt(level, NameLinks::kName) && level != level.Parent();
       level = level.Parent()) {
    missing.push_back(level);
  }
  for (auto level = missing.rbegin(); level != missing.rend(); ++level) {
    if (IsScratch(*level)) {
      if (!MakeOwnEntry(*level, OwnKind::kFolder)) return false;
    } else if (mkdir(level->Native().c_str(), kFolderForAll) != 0 && errno != EEXIST) {
      ErrorUtils::NoteSystemReason(*level, errno);
      return false;
    }
  }
  if (folder.IsFolder()) return true;
  ErrorUtils::NoteSystemReason(folder, ENOTDIR);
  return false;
}

}  // namespace headless
