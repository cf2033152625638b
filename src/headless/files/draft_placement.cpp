#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "headless/files/file_stream.h"
#include "headless/files/file_system.h"
#include "headless/files/journal_format.h"
#include "host/error_utils.h"

// How several drafts take their places as one commit, which the journal records so that a kill
// in the middle leaves it for the next run to finish (see `Journal`).

namespace fs = std::filesystem;

namespace headless {
namespace {

constexpr WideView kSecondNamePrefix = u".draft-";
constexpr WideView kSecondNameSuffix = u".tmp";

/// Puts a file, or a folder with all that it holds, on the disk. The system's reason for the first
/// entry whose bytes were lost, or 0.
int SyncTree(const std::string& path) {
  std::error_code error;
  for (fs::recursive_directory_iterator entry(path, error), end; !error && entry != end;
       entry.increment(error)) {
    if (const int lost = SyncEntry(entry->path().native())) return lost;
  }
  return SyncEntry(path);
}

std::optional<EntryIdentity> DraftAt(const LXFile& draft) {
  if (auto folder = EntryAt(draft.Native(), OwnKind::kFolder)) return folder;
  return EntryAt(draft.Native(), OwnKind::kFile);
}

/// A folder takes only a name that nothing has; a file replaces what has its name.
int Move(const std::string& from, const std::string& to, OwnKind kind) {
  const unsigned flags = kind == OwnKind::kFolder ? RENAME_NOREPLACE : 0;
  return renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), flags) == 0 ? 0 : errno;
}

}  // namespace

int SyncEntry(const std::string& path) {
  const int handle = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (handle < 0) return 0;
  struct stat status {};
  int lost = 0;
  if (fstat(handle, &status) == 0 && (S_ISREG(status.st_mode) || S_ISDIR(status.st_mode)) &&
      fsync(handle) != 0 && LostBytes(errno)) {
    lost = errno;
  }
  close(handle);
  return lost;
}

bool FileSystem::PutInPlace(const std::vector<DraftPlacement>& placements) {
  // Workers' files are whole, and every draft on the disk, before anything moves.
  if (const auto failed = pending_.WaitAll()) {
    ErrorUtils::NoteSystemReason(failed->first, failed->second);
    return false;
  }
  CommitRecord record;
  bool ready = true;
  for (const auto& [draft, target] : placements) {
    const auto made = draft.IsLocatable() ? DraftAt(draft) : std::nullopt;
    if (!made || !target.IsLocatable()) {
      ErrorUtils::NoteSystemReason(draft, ENOENT);
      ready = false;
      break;
    }
    // A draft that is not on the disk whole takes no earlier file's place.
    if (const int lost = SyncTree(draft.Native())) {
      ErrorUtils::NoteSystemReason(draft, lost);
      ready = false;
      break;
    }
    CommitMove& move = record.emplace_back(CommitMove{{*made, draft.Native()}, target.Native()});
    if (const auto earlier = EntryAt(target.Native(), made->kind)) {
      const LXFile second = made->kind == OwnKind::kFile
                                ? CreateUniqueLink(target, kSecondNamePrefix, kSecondNameSuffix)
                                : LXFile();
      move.earlier = JournalEntry{*earlier, second.HasPath() ? second.Native() : std::string()};
    }
  }
  ready = ready && journal_.BeginCommit(CommitLines(record));

  std::size_t placed = 0;
  while (ready && placed < placements.size()) {
    const LXFile& draft = placements[placed].draft;
    const LXFile& target = placements[placed].target;
    const OwnKind kind = record[placed].draft.identity.kind;
    if (!RenameWith(draft, target, [&] { return Move(draft.Native(), target.Native(), kind); })) {
      break;
    }
    ++placed;
  }
  const bool allPlaced = ready && placed == placements.size();
  if (!allPlaced) PutBack(record, placed);
  // The earlier entries go with their second names, or keep their first ones again.
  for (const CommitMove& move : record) {
    if (!move.earlier || move.earlier->path.empty()) continue;
    unlink(move.earlier->path.c_str());
    LetGo(LXFile::FromNative(move.earlier->path));
  }
  if (ready) journal_.EndCommit();
  return allPlaced;
}

void FileSystem::PutBack(const CommitRecord& record, std::size_t placed) {
  for (std::size_t i = placed; i-- > 0;) {
    const CommitMove& move = record[i];
    const OwnKind kind = move.draft.identity.kind;
    if (renameat2(AT_FDCWD, move.target.c_str(), AT_FDCWD, move.draft.path.c_str(),
                  RENAME_NOREPLACE) != 0) {
      continue;
    }
    // Its owner takes it away again, as it does a draft that never moved.
    held_.Hold(LXFile::FromNative(move.draft.path), kind);
    if (move.earlier && !move.earlier->path.empty()) {
      static_cast<void>(Move(move.earlier->path, move.target, kind));
    }
  }
}

}  // namespace headless
