#pragma once

#include <atomic>
#include <functional>
#include <set>

#include "headless/files/file_status.h"
#include "headless/files/held_entries.h"
#include "headless/files/input_record.h"
#include "headless/files/journal.h"
#include "headless/files/journal_format.h"
#include "headless/files/late_release.h"
#include "headless/files/standard_folders.h"
#include "headless/workers/pending_files.h"
#include "host/file_system.h"

namespace headless {

/// Puts a regular file, or a folder's own entry, on the disk. The system's reason when bytes were
/// lost; 0 otherwise, also for an entry that is neither.
int SyncEntry(const std::string& path);

/// Every file that it opens for reading is recorded as an input of the run, and every replacement,
/// truncation or removal is checked against that record at the moment it would happen (see
/// `InputRecord`).
///
/// What the run makes under a unique name, and every file and folder that it makes within such a
/// folder, is made exclusively and entered in the run's journal first (see `Journal`). When it
/// starts, it sweeps what the journals of ended runs in its temporary folder list.
class FileSystem final : public CTWUnknown<IFileSystem> {
 public:
  FileSystem(ITWUnknown& object, StandardFolders folders);
  ~FileSystem() override { journal_.Close(held_.IsEmpty()); }

  /// Makes the `n`-th write from now on fail, counting from 1 over all streams; closing a written
  /// stream counts as a write. 0 takes it back.
  void FailWrite(std::int64_t n) { failingWrite_ = n > 0 ? writeCount_ + n : 0; }
  std::int64_t WriteCount() const { return writeCount_; }
  /// Makes the `n`-th rename from now on fail, counting from 1; 0 takes it back.
  void FailRename(std::int64_t n) { failingRename_ = n > 0 ? renameCount_ + n : 0; }
  /// The files that workers are still writing. Reading one waits for the bytes that it reads;
  /// renaming one over another file, or into a place that the run did not make for itself, or
  /// removing it, waits for all of it.
  PendingFiles& Pending() { return pending_; }
  /// Makes `folder` count as a server volume, whatever it is on.
  void AddServerVolume(LXFile folder) { serverVolumes_.push_back(std::move(folder)); }
  InputRecord& Record() { return record_; }
  /// Records a file that a library opened itself for the run, such as a font that text was drawn
  /// with. Asking again about the same name costs nothing.
  void NoteLibraryRead(const LXFile& file);

  /// For as long as it lives, what is read is no input of the run: a look from outside of it, as a
  /// test takes at what the run wrote.
  class OutsideLook : ::Pinned {
   public:
    explicit OutsideLook(FileSystem& files) : files_(files) { ++files_.outsideLooks_; }
    ~OutsideLook() { --files_.outsideLooks_; }

   private:
    FileSystem& files_;
  };

  const InputRecord& Record() const { return record_; }

  FileStatus GetStatus(const LXFile& file, NameLinks links) const override {
    return StatusAt(file, links);
  }
  LXFile GetCanonicalPath(const LXFile& file) const override { return CanonicalPathOf(file); }
  int GetFolderWriteError(const LXFile& folder) const override {
    return FolderWriteErrorAt(folder);
  }
  std::unique_ptr<IFolderLock> OpenFolderLock(const LXFile& folder) override {
    return OpenFolderLockAt(folder);
  }
  std::unique_ptr<ITWStream> OpenRead(const LXFile& file) override;
  std::unique_ptr<ITWStream> OpenWrite(const LXFile& file) override;
  /// Knows the files that workers wrote.
  std::optional<FileDigests> GetWrittenDigests(const LXFile& file) override {
    return pending_.WrittenDigestsOf(file);
  }
  bool CreateFolder(const LXFile& folder) override;
  bool Remove(const LXFile& file) override;
  bool Rename(const LXFile& from, const LXFile& to) override;
  bool Copy(const LXFile& from, const LXFile& to) override;
  bool PutInPlace(const std::vector<DraftPlacement>& placements) override;
  std::unique_ptr<IOutputFolder> OpenOutputFolder(const LXFile& folder) override;
  bool CanPutFile(const LXFile& target) override;
  void NoteReadWhole(const LXFile& folder) override {
    // As with a file, what the run made itself is no input: a folder of its own that it removed
    // would otherwise live on in the record, in whatever comes to have the same inode.
    if (!IsScratch(folder)) record_.NoteReadWhole(folder);
  }
  void PermitRewrite(const LXFile& file, bool permitted) override {
    record_.PermitReplacing(file, permitted);
  }
  LXFile CreateUniqueFolder(const LXFile& parent, WideView prefix) override;
  LXFile CreateUniqueFile(const LXFile& parent, WideView prefix, WideView suffix) override;
  LXFile CreateUniqueLink(const LXFile& file, WideView prefix, WideView suffix) override;
  std::optional<std::vector<LXFile>> List(const LXFile& folder) const override;
  bool IsOnServerVolume(const LXFile& file) const override;
  LXFile GetAppFolder() const override { return folders_.application; }
  LXFile GetAppRoamingDataFolder() const override { return folders_.settings; }
  LXFile GetTemporaryFolder() const override { return folders_.temporary; }

 private:
  friend class OutputFolder;

  /// `Rename`, with `rename` doing the step itself and answering the system's error, or 0.
  bool RenameWith(const LXFile& from, const LXFile& to, const std::function<int()>& rename);
  /// Moves the first `placed` drafts of a commit back, last first, and gives the earlier entries
  /// their places again.
  void PutBack(const CommitRecord& record, std::size_t placed);
  /// Makes names with `make` until it makes one that nothing has.
  LXFile CreateUnique(const LXFile& parent, WideView prefix, WideView suffix, OwnKind kind,
                      const std::function<Journal::Made(const std::string&)>& make);
  /// Makes `entry`, a file or a folder in a place of the run's own, as the journal makes it.
  /// True when it is there afterwards; otherwise the reason is noted.
  bool MakeOwnEntry(const LXFile& entry, OwnKind kind);
  /// Lets go of `path`. Once nothing is held, the journal has nothing left to tell, and goes.
  void LetGo(const LXFile& path) {
    held_.Release(path);
    if (held_.IsEmpty()) journal_.Close(true);
  }
  /// Makes the folder and its missing parents, each one that lies in a place of the run's own
  /// through the journal.
  bool MakeFolders(const LXFile& folder);
  /// Whether what this run made under a unique name holds `path`, which is then no one else's.
  bool IsScratch(const LXFile& path) const { return held_.Holds(path); }
  /// `InputRecord::CheckReplacement`, and `InputRecord::CheckHeld` for a name that is not the run's
  /// own. `outputsMayGo` is its `isScratch`. One `holds` may serve the names of one change.
  ErrorCode CheckReplacing(const LXFile& name, bool outputsMayGo, NameLinks links,
                           std::optional<FileIdentity> incoming = {},
                           ProcessHolds* holds = nullptr) const;
  /// False, with the refusal noted, when removing `path` and all below it would lose an input. The
  /// run's own outputs may go.
  bool MayRemove(const LXFile& path) const;

  StandardFolders folders_;
  Journal journal_;
  std::vector<LXFile> serverVolumes_;
  HeldEntries held_;
  PendingFiles pending_;
  InputRecord record_;
  LateRelease lateRelease_;
  int outsideLooks_ = 0;
  std::set<LXFile> libraryReads_;
  // Workers write too.
  std::atomic<std::int64_t> writeCount_ = 0;
  std::atomic<std::int64_t> failingWrite_ = 0;
  std::int64_t renameCount_ = 0;
  std::int64_t failingRename_ = 0;
};

}  // namespace headless
