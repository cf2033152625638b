#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "host/lx_file.h"
#include "host/scope.h"

namespace headless {

/// What the journal says an entry is. A second name of a file (`kLink`) has that file's identity.
enum class OwnKind : char { kFolder = 'd', kFile = 'f', kLink = 'l' };

/// The file system's identity of an entry, with its birth time where the file system keeps one, so
/// that an identity given again to a later entry, once the first is gone, is not taken for it.
struct EntryIdentity {
  OwnKind kind = OwnKind::kFile;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  /// Nanoseconds since the epoch; 0 where the file system does not tell.
  std::int64_t born = 0;

  friend bool operator==(const EntryIdentity&, const EntryIdentity&) = default;
  friend auto operator<=>(const EntryIdentity&, const EntryIdentity&) = default;
};

/// The identity of what `path` names itself (a link is not followed), as an entry of `kind`.
/// Nothing when it is missing or of another kind.
std::optional<EntryIdentity> EntryAt(const std::string& path, OwnKind kind);

/// The run's record of every entry that it makes outside of its own folder, kept in that folder:
/// a folder of its own in the temporary folder (`broadsheet-run-` and eight hexadecimal digits),
/// which the run locks (`flock`) for as long as it lives, with the file `journal` in it. The lock
/// goes with the process, however it ends, and so tells the next run whose journal it may sweep.
///
/// The order of each creation is such that a kill after any step leaves nothing that the journal
/// does not prove to be the run's own, but for the one gap named below:
/// - A file is first made without a name (`O_TMPFILE`), its identity written to the journal, and
///   only then is it given its name, which fails when the name is taken. A kill before the name
///   leaves nothing at all; one after it leaves an empty file that the journal names.
/// - A second name of a file is written to the journal before it is made, with the identity of the
///   file, which is known; a name that turns out to be taken is struck out again.
/// - A folder is made in the run's own folder, its identity written, and then it is moved to its
///   place, which fails when the name is taken (`RENAME_NOREPLACE`). A kill before the line leaves
///   an empty folder in the run's folder, which is the run's by where it lies.
/// - On another volume than the temporary folder, a folder is made in its place (`mkdir`, which is
///   exclusive), and then its identity written. A kill between the two leaves an empty folder that
///   no line proves to be the run's, and so it stays. So does an empty file where the file system
///   makes no file without a name. A line that only named the entry beforehand would not help: an
///   entry of that name could still be someone else's.
/// A line is written with one `write`, so that it is in the file, if not yet on the disk, before
/// the entry's first byte. Lines that a power cut takes away only leave entries behind: whatever
/// the journal lacks is kept.
///
/// A commit puts several drafts in their places as one change (`IFileSystem::PutInPlace`). Each
/// draft is whole and on the disk first, and the earlier entry at each place gets a second name of
/// the run's own. Then one line lists the drafts, by identity, with their places and those second
/// names, before the first draft moves; once all are in place and the second names gone, a line
/// ends the commit, and so does one when a failure has put everything back.
///
/// The rule for a commit that a kill leaves open is to finish it: the sweep puts each draft that
/// is still where it was made, as it was made, in its place, where that place still holds what it
/// held before the commit (or nothing, as it did), and then takes away the second names of the
/// earlier entries. Its drafts were whole before the first moved, so what the next run finds is
/// the new set, never part of it beside the earlier one. A place that someone has changed since
/// keeps what it has, and its draft goes with the rest of the run's own entries.
///
/// The folder and the journal come with the first entry; a run that makes nothing has neither.
class Journal : Pinned {
 public:
  explicit Journal(LXFile temporaryFolder) : temporary_(std::move(temporaryFolder)) {}
  /// Takes away the journal and the run's folder when `finished`, since nothing that it lists is
  /// left; otherwise they stay for the next run to sweep.
  void Close(bool finished);
  ~Journal() { Close(false); }

  /// The outcome of a creation: the entry's identity, or the system's reason (`errno`). A reason
  /// of the journal's own has been noted already, and is `kJournalFailed`.
  struct Made {
    std::optional<EntryIdentity> identity;
    int error = 0;
  };
  static constexpr int kJournalFailed = -1;

  /// Makes, exclusively, an empty file (readable and writable by all, as the umask lets), a
  /// folder for its owner alone, or a second name for `file`, and journals it.
  Made MakeFile(const std::string& path);
  Made MakeFolder(const std::string& path, mode_t mode);
  Made MakeLink(const std::string& file, const std::string& path);

  /// Writes the record of a commit (see journal_format.h) before its first draft moves. False,
  /// with the reason noted, when it cannot be written, and then nothing may move.
  bool BeginCommit(const std::string& record);
  /// Notes that the commit has ended, placed or put back. Nothing when the journal has gone
  /// already, as it goes with the last entry that the run holds.
  void EndCommit();

  /// The run's own folder, while it has one.
  std::string Folder() const {
    const std::lock_guard lock(mutex_);
    return folder_;
  }

  /// Sweeps the journals of the runs in `temporaryFolder` that have ended: removes what each
  /// lists that is still there as it was made, as `Sweep` says, and then the journal and the
  /// run's folder. `mayRemove` is asked first about each entry, as any removal asks.
  static void SweepEndedRuns(const LXFile& temporaryFolder,
                             const std::function<bool(const std::string&)>& mayRemove);

 private:
  bool Open();
  /// `Close`, with the mutex held.
  void CloseHeld(bool finished);
  bool Write(std::string line);
  bool Note(EntryIdentity identity, const std::string& path);

  LXFile temporary_;
  mutable std::mutex mutex_;
  std::string folder_;
  int folderHandle_ = -1;
  int journalHandle_ = -1;
  int staged_ = 0;
};

}  // namespace headless
