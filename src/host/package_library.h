#pragma once

// The host's package library. A package is a plain ZIP file whose first item, "mimetype", holds its
// media type. An item's path has "/" between its components, and a folder item's ends with one.

#include <cstddef>
#include <memory>

#include "host/digests.h"
#include "host/lx_file.h"
#include "host/session.h"
#include "host/stream.h"

namespace zql {

inline constexpr WideView kMediaTypeItem = u"mimetype";
/// The folder that holds what describes the container and not its content.
inline constexpr WideView kContainerFolder = u"META-INF";

/// The values are ZIP's.
enum class Compression { kStored = 0, kDeflated = 8 };

/// Plain ZIP counts items in 16 bits, and the largest count would say that another record holds it.
inline constexpr std::size_t kMostItems = 0xFFFE;

struct EntryInfo {
  /// A deflated entry spends no time on bytes that are compressed already.
  Compression method = Compression::kDeflated;
  LXTime modified;
  /// Of the bytes to come, when the caller has them from the host (`IFileSystem::
  /// GetWrittenDigests`): the entry takes its CRC-32 from here rather than computing it, and
  /// fails when it is given another count of bytes.
  std::optional<FileDigests> digests = std::nullopt;
};

/// A package on its way to a file. Until `Commit` succeeds an earlier file of that name is
/// untouched, and without it nothing of the new one stays.
class PackageWriter : Pinned {
 public:
  virtual ~PackageWriter() = default;

  /// Whether an entry of exactly that path has been added.
  virtual bool HasItem(WideView path) const = 0;
  /// The entries added so far, the media type's among them.
  virtual std::size_t ItemCount() const = 0;
  /// The stream for a new item's bytes. It must be closed before the next item is added, and must
  /// not outlive the package. Null, and a failure, when the path is empty or taken.
  virtual std::unique_ptr<ITWStream> AddEntry(WideView path, const EntryInfo& info) = 0;
  /// Failure sticks. It comes of a failed write, of an entry that was dropped without being closed,
  /// and of passing plain ZIP's limits on size and count; an addition notices those limits at once.
  virtual bool Failed() const = 0;

  /// Finishes the package, still beside its file. False when anything has failed.
  [[nodiscard]] virtual bool Close() = 0;
  /// Where the package waits for `Commit`. Once closed, it can be read there.
  virtual const LXFile& Draft() const = 0;
  /// Puts the package in its file's place, closing it first if it is still open.
  [[nodiscard]] virtual bool Commit() = 0;
};

class PackageReader;

class PackageAccess : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x40500};

  class ItemCallback {
   public:
    virtual ~ItemCallback() = default;
    /// Answers whether the walk goes on. It may open the item.
    virtual bool OnItem(WideView path) = 0;
  };

  /// Null when no package can be made in the file's folder. The media type's item is dated
  /// `modified`.
  virtual std::unique_ptr<PackageWriter> CreatePackage(const LXFile& file,
                                                       std::string_view mediaType,
                                                       const LXTime& modified) = 0;
  std::unique_ptr<PackageWriter> CreatePackage(const LXFile& file, std::string_view mediaType) {
    return CreatePackage(file, mediaType, LXTime::CurrentTime());
  }
  /// Null unless the file is a ZIP file with a sound directory that names no item twice.
  virtual std::unique_ptr<PackageReader> OpenPackage(const LXFile& file) = 0;
};

/// An open package. Its paths are as the file has them, so they may point anywhere.
class PackageReader : Pinned {
 public:
  virtual ~PackageReader() = default;

  /// Whether the package has an item of exactly that path.
  virtual bool HasItem(WideView path) const = 0;
  /// Null when the item is missing or cannot be read, or while another item's stream is open. The
  /// stream must not outlive the package. Damage shows as its failure, at the latest with its last
  /// byte.
  virtual std::unique_ptr<ITWStream> OpenItem(WideView path) = 0;
  /// Reports the items in the package's order. False when the callback ended the walk.
  virtual bool WalkItems(PackageAccess::ItemCallback& callback) = 0;
};

}  // namespace zql

namespace host {

inline zql::PackageAccess& Packages() { return Service<zql::PackageAccess>(); }

}  // namespace host
