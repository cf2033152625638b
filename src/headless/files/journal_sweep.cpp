#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <tuple>

#include "headless/files/journal.h"
#include "headless/files/journal_format.h"

// How a run takes away what an ended run's journal lists. Only the journal is proof: an entry goes
// when its path still leads to an entry of the kind, device, inode and birth time that the journal
// gives for it, whatever its name, mode or owner. Everything else stays.

namespace headless {
namespace {

/// A descriptor that closes with its owner.
class Handle : Pinned {
 public:
  explicit Handle(int handle) : handle_(handle) {}
  ~Handle() {
    if (handle_ >= 0) close(handle_);
  }
  int Get() const { return handle_; }
  bool IsOpen() const { return handle_ >= 0; }

 private:
  int handle_;
};

using Key = std::tuple<OwnKind, std::uint64_t, std::uint64_t>;

Key KeyOf(const EntryIdentity& identity) {
  return {identity.kind, identity.device, identity.inode};
}

class Sweep {
 public:
  Sweep(const std::vector<JournalEntry>& entries,
        const std::function<bool(const std::string&)>& mayRemove)
      : mayRemove_(mayRemove) {
    // A second name is known by its path alone: its identity is the file's, which may lie
    // anywhere, under its first name, and is no one's to take by it. An inode that the run gave
    // up may come back to it for a later entry, and only the last one made can be there now.
    for (const JournalEntry& entry : entries) {
      if (entry.identity.kind != OwnKind::kLink)
        made_.insert_or_assign(KeyOf(entry.identity), entry.identity);
    }
  }

  /// Takes away what the journal lists at `path`: the entry that it names there, or another that
  /// the run made and then moved there, in place of the first.
  void Listed(const std::string& path, const EntryIdentity& listed) {
    if (listed.kind == OwnKind::kLink) {
      Entry(path, listed);
      return;
    }
    const auto now = EntryAt(path, listed.kind);
    const auto made = now ? made_.find(KeyOf(*now)) : made_.end();
    if (made != made_.end()) Entry(path, made->second);
  }

 private:
  void Entry(const std::string& path, const EntryIdentity& made) {
    const auto now = EntryAt(path, made.kind);
    if (!now || !IsAsMade(*now, made) || !mayRemove_(path)) return;
    switch (made.kind) {
      case OwnKind::kFile:
        unlink(path.c_str());
        break;
      case OwnKind::kLink:
        // Unless the file has kept its other name, this is where it lives now.
        if (struct stat status{}; lstat(path.c_str(), &status) == 0 && status.st_nlink > 1) {
          unlink(path.c_str());
        }
        break;
      case OwnKind::kFolder:
        Within(path);
        // What someone else put there keeps it.
        rmdir(path.c_str());
        break;
    }
  }

  /// Takes what the journal lists from the folder, under whatever names it now has there.
  void Within(const std::string& folder) {
    const int handle = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (handle < 0) return;
    DIR* listing = fdopendir(handle);
    if (listing == nullptr) {
      close(handle);
      return;
    }
    std::vector<std::string> names;
    while (const dirent* entry = readdir(listing)) {
      const std::string_view name = entry->d_name;
      if (name != "." && name != "..") names.emplace_back(name);
    }
    closedir(listing);
    for (const std::string& name : names) {
      const std::string path = folder + "/" + name;
      for (const OwnKind kind : {OwnKind::kFolder, OwnKind::kFile}) {
        const auto now = EntryAt(path, kind);
        const auto made = now ? made_.find(KeyOf(*now)) : made_.end();
        if (made != made_.end()) Entry(path, made->second);
      }
    }
  }

  const std::function<bool(const std::string&)>& mayRemove_;
  std::map<Key, EntryIdentity> made_;
};

std::optional<std::string> ReadAll(int handle) {
  std::string text;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = read(handle, buffer, sizeof buffer);
    if (got < 0) return std::nullopt;
    if (got == 0) return text;
    text.append(buffer, static_cast<std::size_t>(got));
  }
}

/// Whether this run's user could have made the entry, and no one else may have written it since.
bool IsOursAlone(const struct stat& status) {
  return status.st_uid == geteuid() && (status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

void SweepRun(const std::string& folder, const std::function<bool(const std::string&)>& mayRemove) {
  const Handle handle(
      open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat folderStatus {};
  // In a shared temporary folder anyone may make a run folder and write a journal in it that lists
  // another's files, so only one that this run could have made itself counts.
  if (!handle.IsOpen() || fstat(handle.Get(), &folderStatus) != 0 ||
      !S_ISDIR(folderStatus.st_mode) || !IsOursAlone(folderStatus)) {
    return;
  }
  // A run that still lives holds the lock.
  if (flock(handle.Get(), LOCK_EX | LOCK_NB) != 0) return;
  const Handle journal(
      openat(handle.Get(), kJournalName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat journalStatus {};
  if (!journal.IsOpen() || fstat(journal.Get(), &journalStatus) != 0 ||
      !S_ISREG(journalStatus.st_mode) || journalStatus.st_nlink != 1 ||
      !IsOursAlone(journalStatus)) {
    return;
  }
  const auto text = ReadAll(journal.Get());
  // A run killed as it began its journal left it empty: it lists nothing, and goes with its folder.
  const auto parsed = !text           ? std::nullopt
                      : text->empty() ? std::optional<ParsedJournal>(ParsedJournal{})
                                      : ParseJournal(*text, folderStatus, journalStatus);
  if (!parsed) return;
  // Before anything of the run's own goes, since its drafts are among it.
  for (const CommitRecord& commit : parsed->openCommits) FinishCommit(commit, mayRemove);
  Sweep sweep(parsed->entries, mayRemove);
  // What was made last goes first, and so what a folder holds before the folder.
  for (auto entry = parsed->entries.rbegin(); entry != parsed->entries.rend(); ++entry) {
    sweep.Listed(entry->path, entry->identity);
  }
  // An empty folder that a kill left in the run's own folder before its line is the run's.
  if (DIR* listing = opendir(folder.c_str())) {
    std::vector<std::string> staged;
    while (const dirent* entry = readdir(listing)) {
      if (std::string_view(entry->d_name).starts_with(kStagedPrefix))
        staged.emplace_back(entry->d_name);
    }
    closedir(listing);
    for (const std::string& name : staged) unlinkat(handle.Get(), name.c_str(), AT_REMOVEDIR);
  }
  struct stat named {};
  if (fstatat(handle.Get(), kJournalName, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
      named.st_dev == journalStatus.st_dev && named.st_ino == journalStatus.st_ino) {
    unlinkat(handle.Get(), kJournalName, 0);
  }
  if (lstat(folder.c_str(), &named) == 0 && named.st_dev == folderStatus.st_dev &&
      named.st_ino == folderStatus.st_ino) {
    rmdir(folder.c_str());
  }
}

}  // namespace

void Journal::SweepEndedRuns(const LXFile& temporaryFolder,
                             const std::function<bool(const std::string&)>& mayRemove) {
  if (!temporaryFolder.IsLocatable()) return;
  DIR* listing = opendir(temporaryFolder.Native().c_str());
  if (listing == nullptr) return;
  std::vector<std::string> folders;
  // The name only tells where to look; the journal's first line tells whether it is one.
  while (const dirent* entry = readdir(listing)) {
    if (std::string_view(entry->d_name).starts_with(kRunFolderPrefix)) {
      folders.push_back(temporaryFolder.Native() + "/" + entry->d_name);
    }
  }
  closedir(listing);
  for (const std::string& folder : folders) SweepRun(folder, mayRemove);
}

}  // namespace headless
