#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/lx_time.h"
#include "host/wide_string.h"

/// The name of a file or folder, which need not exist. Its questions about the disk are the file
/// layer's (`IFileSystem::GetStatus` and the others), which also makes every change, so they need a
/// session; the text of the name is its own.
///
/// A relative path is never tried against the working folder: it does not exist until it has been
/// put below an absolute one.
class LXFile {
 public:
  LXFile() = default;
  explicit LXFile(WideView path);
  /// From the operating system's own bytes, which need not be UTF-8.
  static LXFile FromNative(std::string path);

  bool HasPath() const { return !path_.empty(); }
  bool IsAbsolute() const;
  /// True when the path is absolute and the operating system would read all of it.
  bool IsLocatable() const;
  WideString Path() const;
  const std::string& Native() const { return path_; }

  /// The last component; for "pan/bay.jpg" the three give "bay.jpg", "bay" and "jpg".
  WideString Name() const;
  WideString BaseName() const;
  WideString Extension() const;
  /// The names between the separators, without the root.
  std::vector<WideString> Components() const;

  LXFile Parent() const;
  LXFile WithExtension(WideView extension) const;
  /// Without "." and, where the text alone can tell, ".." components.
  LXFile Normalized() const;
  /// With links followed as far as the path exists.
  LXFile Canonical() const;
  /// `path` below this folder. An absolute `path` stands for itself.
  LXFile operator/(const LXFile& path) const;
  LXFile operator/(WideView path) const { return *this / LXFile(path); }

  bool Exists() const;
  bool IsFile() const;
  bool IsFolder() const;
  bool IsReadOnly() const;
  /// 0 when this is a folder in which this process may make and remove entries, and otherwise the
  /// system's reason (an `errno` value) why not.
  int FolderWriteError() const;
  /// Whether the name itself is a symbolic link, whatever it leads to.
  bool IsSymbolicLink() const;
  /// Nothing unless this is a file.
  std::optional<std::uint64_t> Size() const;
  /// Not valid unless this exists.
  LXTime ModificationTime() const;
  /// Whether both names lead to one existing file or folder.
  bool IsSameAs(const LXFile& other) const;
  /// Whether this is `folder` or lies below it, once links are followed.
  bool IsWithin(const LXFile& folder) const;

  /// Compares the paths as written, but for a trailing separator.
  friend auto operator<=>(const LXFile&, const LXFile&) = default;

 private:
  std::string path_;
};

/// The file library's names for the same thing.
using KFile = LXFile;
using KPath = LXFile;
