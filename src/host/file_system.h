#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "host/output_folder.h"
#include "host/scope.h"
#include "host/session.h"
#include "host/stream.h"

/// What `IFileSystem` makes under a unique name.
enum class UniqueKind { kFolder, kFile };

/// The shape of such a name: the prefix, eight lowercase hexadecimal digits, and for a file the
/// suffix; nothing more.
struct UniqueName {
  WideView prefix;
  WideView suffix;
  UniqueKind kind = UniqueKind::kFolder;
};

/// Everything that opens or changes files. Each operation refuses a relative path.
///
/// Every file that the run opens for reading here is one of its inputs (see `IInputFiles`), unless
/// the run made it. Replacing, emptying or removing an input, or an output that the same piece of
/// work put in place, fails at that moment and before any byte lands, with `kOutputIsInput` noted
/// as the reason (`IErrorState::NoteRefusal`). No operation waits on a FIFO, socket or device.
class IFileSystem : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x108};

  /// Null unless `file` is a regular file that can be read.
  virtual std::unique_ptr<ITWStream> OpenRead(const LXFile& file) = 0;
  /// Creates or empties `file`, whose folder must exist. Null when it cannot, or may not.
  virtual std::unique_ptr<ITWStream> OpenWrite(const LXFile& file) = 0;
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
  /// Replaces a file at `to`, keeping the source's modification time. A failed copy leaves no part
  /// of itself, and a file copied onto itself is left alone.
  [[nodiscard]] virtual bool Copy(const LXFile& from, const LXFile& to) = 0;
  /// Opens the folder `folder` for a writer that makes, replaces and removes entries beneath it
  /// (see `IOutputFolder`). Null, with the reason noted, when it is no folder or cannot be opened.
  virtual std::unique_ptr<IOutputFolder> OpenOutputFolder(const LXFile& folder) = 0;

  /// A new, empty folder or file in `parent`, with a name that starts with `prefix` and that
  /// nothing else has; a file's name ends with `suffix`. Without a path when it cannot be made.
  /// See also temporary_files.h.
  ///
  /// The process owns it until it removes or renames it, or ends, and a killed process ends too.
  /// The first time that a process makes one in a folder with a shape, what other processes made
  /// there with that shape and no longer own is removed, as `RemoveAbandoned` does.
  virtual LXFile CreateUniqueFolder(const LXFile& parent, WideView prefix) = 0;
  virtual LXFile CreateUniqueFile(const LXFile& parent, WideView prefix, WideView suffix) = 0;
  /// A second name for the file `file`, in its folder, made and owned as `CreateUniqueFile` makes
  /// its files; removing that name leaves the file under its first one. Without a path where the
  /// file system has no second names for a file.
  virtual LXFile CreateUniqueLink(const LXFile& file, WideView prefix, WideView suffix) = 0;
  /// Removes what the three above made in `folder` with the name's shape and what no process owns
  /// any more: only a name of exactly that shape and an entry of that kind, itself and not a link
  /// to one. What a process that is still running owns stays, however old it is.
  virtual void RemoveAbandoned(const LXFile& folder, const UniqueName& shape) = 0;

  /// Lets the run replace `file` although it read it, until `false` takes that back: for work
  /// whose very job is to rewrite an input. See `host::InputRewrite`.
  virtual void PermitRewrite(const LXFile& file, bool permitted) = 0;

  /// The folder's own entries, ordered by name. Nothing when it cannot be read.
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
  /// Goes into a link to a folder, unless the walk is inside of that folder already, and lists
  /// every link to a file.
  kFollow,
  /// Takes nothing from outside the folder that the walk starts in: neither lists nor enters a
  /// link to a folder, and lists a link to a file only when the file lies within that folder. This
  /// is how the plug-in reads an asset folder, to export it or to copy it, and so the folder is
  /// read as a whole (`IFileSystem::NoteReadWhole`).
  kLeaveOut,
};

/// Every file and folder below `folder`, each folder before what it holds, ordered by name.
/// Nothing when some folder cannot be read.
std::optional<std::vector<LXFile>> ListRecursively(const LXFile& folder,
                                                   FolderLinks links = FolderLinks::kFollow);
/// The folder's own entries, ordered by name, with links taken as `ListRecursively` takes them.
std::optional<std::vector<LXFile>> ListFolder(const LXFile& folder, FolderLinks links);

/// The bytes of a file that is known to be small. Nothing on failure or beyond `limit` bytes.
std::optional<std::string> ReadFile(const LXFile& file, std::size_t limit);
[[nodiscard]] bool WriteFile(const LXFile& file, std::string_view bytes);

}  // namespace host
