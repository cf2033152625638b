#pragma once

#include <sys/stat.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "headless/files/journal.h"

// How a journal is written down. Each line is one record, written with one `write`:
//   broadsheet-journal 1 DEVICE FOLDER-INODE JOURNAL-INODE   the first line: whose journal it is
//   KIND DEVICE INODE BORN PATH                              an entry that the run made
//   x PATH                                                   the entry above of that path is void
//   c COUNT                                                  a commit of COUNT drafts begins; for
//   m KIND DEVICE INODE BORN PATH                              each, the draft,
//   t PATH                                                     the place that it takes,
//   b - | b KIND DEVICE INODE BORN PATH|-                      and what was there: nothing, or the
//                                                              earlier entry and its second name
//   e                                                        the last commit has ended
// KIND is d (folder), f (file) or l (second name of a file); PATH is absolute, its backslashes and
// line ends escaped. A commit's lines are written with one `write`, and count only when all are
// there.

namespace headless {

inline constexpr std::string_view kRunFolderPrefix = "broadsheet-run-";
inline constexpr const char* kJournalName = "journal";
/// Folders that the run makes in its own folder before it moves them to their places.
inline constexpr std::string_view kStagedPrefix = "made-";
inline constexpr mode_t kOwnerOnly = 0700;
inline constexpr mode_t kOwnerReadWrite = 0600;
inline constexpr mode_t kReadWriteForAll = 0666;
inline constexpr mode_t kFolderForAll = 0777;

std::string HeaderLine(const struct stat& folder, const struct stat& journal);
std::string JournalLine(const EntryIdentity& identity, const std::string& path);
std::string StruckLine(const std::string& path);

struct JournalEntry {
  EntryIdentity identity;
  std::string path;
};

/// One draft of a commit (see `Journal::BeginCommit`).
struct CommitMove {
  JournalEntry draft;
  std::string target;
  /// What the target was before, if anything, and the second name that keeps it until the commit
  /// has ended; the name is empty where the file system gives none.
  std::optional<JournalEntry> earlier;
};
using CommitRecord = std::vector<CommitMove>;

std::string CommitLines(const CommitRecord& commit);
/// Whether `now` is what the journal says was made: where either birth time is unknown, the
/// device and inode decide.
bool IsAsMade(const EntryIdentity& now, const EntryIdentity& made);
/// Finishes a commit that a kill left open: each draft that is still there as it was made takes
/// its place, where that holds what it held before, and the earlier entries go. `mayRemove` is
/// asked first about each place that holds something, and each second name.
void FinishCommit(const CommitRecord& commit,
                  const std::function<bool(const std::string&)>& mayRemove);
std::string CommitEndLine();

struct ParsedJournal {
  std::vector<JournalEntry> entries;
  /// The commits that were begun and have not ended, in their order.
  std::vector<CommitRecord> openCommits;
};

/// The entries of a journal, in their order and without those struck out. Nothing unless its first
/// line names the folder and the file that hold it, so that no copy or imitation of a journal is
/// read as one.
std::optional<ParsedJournal> ParseJournal(std::string_view text, const struct stat& folder,
                                          const struct stat& journal);

}  // namespace headless
