#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "host/digests.h"
#include "host/lx_time.h"
#include "host/output_folder.h"
#include "host/scope.h"
#include "host/session.h"
#include "host/stream.h"
#include "host/temporary_files.h"

/// What a name leads to.
enum class FileKind { kNone, kFile, kFolder, kFifo, kSocket, kDevice, kOther };

/// Whether a question about a name is about the name itself, a symbolic link too, or about what
/// it leads to.
enum class NameLinks { kName, kFollow };

/// What the file system says about a name (`IFileSystem::GetStatus`).
struct FileStatus {
  FileKind kind = FileKind::kNone;
  /// For `kNone`, the system's reason (an `errno` value): `ENOENT` for a name that leads to
  /// nothing, `EACCES` for one in a folder that may not be searched, and so on.
  int error = 0;
  /// The bytes of a file; 0 for anything else.
  std::uint64_t size = 0;
  LXTime modified;
  /// Which file it is: the same for every name of one file.
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  /// Whether its owner may change it.
  bool ownerMayWrite = false;
  /// For a symbolic link, asked about with `NameLinks::kName`.
  bool isSymbolicLink = false;

  bool Exists() const { return kind != FileKind::kNone; }
};

/// A folder's lock, which one holder at a time has (see `FolderHold`). It goes with this object,
/// and with the process when that ends or is killed.
class IFolderLock {
 public:
  enum class Attempt { kTaken, kBusy, kFailed };

  virtual ~IFolderLock() = default;
  /// Takes the lock unless another holder has it (`kBusy`), and never waits. `kFailed`, with the
  /// system's reason noted, when the file system refuses it.
  virtual Attempt TryTake() = 0;
};

/// Everything that opens or changes files, and every question about them: `LXFile` asks here. Each
/// operation refuses a relative path.
///
/// Every file that the run opens for reading here is one of its inputs (see `IInputFiles`), unless
/// the run made it. Replacing, emptying or removing an input, or an output that the same piece of
/// work put in place, fails at that moment and before any byte lands, with `kOutputIsInput` noted
/// as the reason (`IErrorState::NoteRefusal`). No operation waits on a FIFO, socket or device.
class IFileSystem : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x108};

  /// What `file` is. A relative path leads to nothing (`ENOENT`). Notes no reason: a name that
  /// leads to nothing is an answer more often than a failure.
  virtual FileStatus GetStatus(const LXFile& file, NameLinks links) const = 0;
  /// `file` with links followed as far as the path exists, and without "." and ".." components.
  virtual LXFile GetCanonicalPath(const LXFile& file) const = 0;
  /// 0 when `folder` is a folder in which this process may make and remove entries, and otherwise
  /// the system's reason (an `errno` value) why not.
  virtual int GetFolderWriteError(const LXFile& folder) const = 0;
  /// The lock of `folder`, not yet taken. Null, with the system's reason noted, unless it is a
  /// folder that can be opened; a FIFO or device under its name is refused without waiting.
  virtual std::unique_ptr<IFolderLock> OpenFolderLock(const LXFile& folder) = 0;

  /// Null unless `file` is a regular file that can be read.
  virtual std::unique_ptr<ITWStream> OpenRead(const LXFile& file) = 0;
  /// Creates or empties `file`, whose folder must exist. Null when it cannot, or may not.
  virtual std::unique_ptr<ITWStream> OpenWrite(const LXFile& file) = 0;
  /// The digests of `file` as the host wrote it, so that a caller who needs them need not read it
  /// again: known for a file that the host wrote whole in one go, while it is still the same file
  /// of the same size and modification time. Nothing otherwise, and then the caller takes them
  /// itself. Waits while the host is still writing the file. Notes no reason.
  virtual std::optional<FileDigests> GetWrittenDigests(const LXFile& file) = 0;
  /// Whether a file can be put at `target` by renaming another onto it, as `ReplacementFile`
  /// does: the name fits its file system, its folder exists and can be written, and it is a
  /// missing name, a file that may be replaced, or a link to one. When not, the reason is noted
  /// (the system's, such as "File name too long", or a refusal). Nothing is written.
  [[nodiscard]] virtual bool CanPutFile(const LXFile& target) = 0;

  /// Creates the folder and its missing parents. True when it exists afterwards.
  [[nodiscard]] virtual bool CreateFolder(const LXFile& folder) = 0;
  /// Removes a file, or a folder with all it holds; links are not followed. True when it is gone.
  /// Nothing is removed when anything below the folder may not be.
  virtual bool Remove(const LXFile& file) = 0;
  /// Within one volume and in one step, replacing a file at `to`. A file's bytes are on the disk
  /// before it takes the new name.
  [[nodiscard]] virtual bool Rename(const LXFile& from, const LXFile& to) = 0;
  /// Puts several drafts in their places as one change, in their order, each as `Rename` would
  /// (a folder takes only a name that nothing has). What each replaces goes once all are in place.
  /// When one fails, those before it are put back and the earlier files are where they were, and
  /// the answer is false. A run that is killed while it does this leaves it to be finished by the
  /// next run in the same temporary folder, which puts the remaining drafts in their places as they
  /// were to go: all of the drafts are on the disk before the first takes its place.
  [[nodiscard]] virtual bool PutInPlace(const std::vector<DraftPlacement>& placements) = 0;
  /// Replaces a file at `to`, keeping the source's modification time. A failed copy leaves no part
  /// of itself, and a file copied onto itself is left alone.
  [[nodiscard]] virtual bool Copy(const LXFile& from, const LXFile& to) = 0;
  /// Opens the folder `folder` for a writer that makes, replaces and removes entries beneath it
  /// (see `IOutputFolder`). Null, with the reason noted, when it is no folder or cannot be opened.
  virtual std::unique_ptr<IOutputFolder> OpenOutputFolder(const LXFile& folder) = 0;

  /// A new, empty folder (for its owner alone) or file in `parent`, with a name that starts with
  /// `prefix`, then eight hexadecimal digits, and for a file ends with `suffix`, that nothing else
  /// has. Without a path when it cannot be made. See also temporary_files.h.
  ///
  /// The run owns it, and what it makes in such a folder, until it removes or renames it. Each one
  /// is made exclusively and recorded, with the file system's identity of it, in a journal of the
  /// run's own before its first byte is written; the next run in the same temporary folder takes
  /// away what the journal of a run that has ended (killed, too) lists and finds unchanged, and
  /// nothing else. No name, mode or owner counts as proof: an entry of the same shape that someone
  /// else made stays, and so does what someone put into such a folder, and the folder with it.
  virtual LXFile CreateUniqueFolder(const LXFile& parent, WideView prefix) = 0;
  virtual LXFile CreateUniqueFile(const LXFile& parent, WideView prefix, WideView suffix) = 0;
  /// A second name for the file `file`, in its folder, owned as `CreateUniqueFile` owns its files;
  /// removing that name leaves the file under its first one. The file does not become the run's
  /// own by it, and a next run removes the name only while the file still has another. Without a
  /// path where the file system has no second names for a file.
  virtual LXFile CreateUniqueLink(const LXFile& file, WideView prefix, WideView suffix) = 0;

  /// Lets the run replace `file` although it read it, until `false` takes that back: for work
  /// whose very job is to rewrite an input. See `host::InputRewrite`.
  virtual void PermitRewrite(const LXFile& file, bool permitted) = 0;

  /// The folder's own entries, ordered by name. Nothing when it cannot be read, with the system's
  /// reason noted unless the folder is missing; a caller for whom an unreadable folder is an answer
  /// asks within `ErrorUtils::QuestionScope`.
  virtual std::optional<std::vector<LXFile>> List(const LXFile& folder) const = 0;
  /// Counts the folder among the run's inputs as a whole, as an asset folder that is exported
  /// with all it holds: from now on no new entry may be made in it or below it.
  virtual void NoteReadWhole(const LXFile& folder) = 0;
  /// Whether the file lies on a volume that is reached over the network, and so is slow to read.
  virtual bool IsOnServerVolume(const LXFile& file) const = 0;

  /// The host application's folder.
  virtual LXFile GetAppFolder() const = 0;
  /// The folder in which the user's settings for all applications are kept; it may have no path.
  virtual LXFile GetAppRoamingDataFolder() const = 0;
  /// Where temporary files go. Whoever makes one there removes it again (see `TemporaryPath`).
  virtual LXFile GetTemporaryFolder() const = 0;
};

namespace host {

inline IFileSystem& Files() { return Service<IFileSystem>(); }

/// For as long as it lives, the run may replace `file`, an input that the work rewrites on purpose:
/// a document that is saved.
class [[nodiscard]] InputRewrite : Pinned {
 public:
  explicit InputRewrite(LXFile file) : file_(std::move(file)) {
    Files().PermitRewrite(file_, true);
  }
  ~InputRewrite() { Files().PermitRewrite(file_, false); }

 private:
  LXFile file_;
};

/// What a walk through folders does with symbolic links.
enum class FolderLinks {
  /// Lists every link to a file, and goes into a link to a folder unless the walk has been in that
  /// folder already. Each folder is walked once: one that lies in the walk and is linked to as well
  /// is listed under its own name, and the link is not listed.
  kFollow,
  /// Takes nothing from outside the folder that the walk starts in: neither lists nor enters a
  /// link to a folder, and lists a link to a file only when the file lies within that folder. This
  /// is how the plug-in reads an asset folder, to export it or to copy it, and so the folder is
  /// read as a whole (`IFileSystem::NoteReadWhole`).
  kLeaveOut,
};

/// Every file and folder below `folder`, each folder before what it holds, ordered by name; what
/// lies below links to folders comes after the rest. Nothing, with the reason noted, when some
/// folder cannot be read.
std::optional<std::vector<LXFile>> ListRecursively(const LXFile& folder,
                                                   FolderLinks links = FolderLinks::kFollow);
/// The folder's own entries, ordered by name, with links taken as `ListRecursively` takes them.
std::optional<std::vector<LXFile>> ListFolder(const LXFile& folder, FolderLinks links);

/// The bytes of a file that is known to be small. Nothing on failure or beyond `limit` bytes.
std::optional<std::string> ReadFile(const LXFile& file, std::size_t limit);
[[nodiscard]] bool WriteFile(const LXFile& file, std::string_view bytes);
/// Whether both are regular files that can be read in full and hold the same bytes.
bool HaveSameBytes(const LXFile& a, const LXFile& b);
/// Whether `file` is a regular file that can be opened for reading. When not, the reason is noted,
/// for a file that is missing too: for a file that the work cannot do without.
[[nodiscard]] bool RequireReadable(const LXFile& file);
/// Whether `folder` is a folder. When not, the reason is noted, `ENOTDIR` for something else there.
[[nodiscard]] bool RequireFolder(const LXFile& folder);

}  // namespace host
