#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "headless/files/journal.h"

// How a journal is written down. Each line is one record, written with one `write`:
//   broadsheet-journal 1 DEVICE FOLDER-INODE JOURNAL-INODE   the first line: whose journal it is
//   KIND DEVICE INODE BORN PATH                              an entry that the run made
//   x PATH                                                   the entry above of that path is void
// KIND is d (folder), f (file) or l (second name of a file); PATH is absolute, its backslashes and
// line ends escaped.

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

/// The entries of a journal, in their order and without those struck out. Nothing unless its first
/// line names the folder and the file that hold it, so that no copy or imitation of a journal is
/// read as one.
std::optional<std::vector<JournalEntry>> ParseJournal(std::string_view text,
                                                      const struct stat& folder,
                                                      const struct stat& journal);

}  // namespace headless
