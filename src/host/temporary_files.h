#pragma once

#include "host/lx_file.h"

/// Owns a file or folder, and removes it with all it holds when the owner goes.
class TemporaryPath {
 public:
  TemporaryPath() = default;
  /// Takes over `path`.
  explicit TemporaryPath(LXFile path) : path_(std::move(path)) {}
  TemporaryPath(TemporaryPath&& other) noexcept : path_(other.Keep()) {}
  TemporaryPath& operator=(TemporaryPath other) noexcept;
  ~TemporaryPath();

  /// A new folder or empty file in the host's temporary folder. False when it cannot be made.
  static TemporaryPath NewFolder(WideView prefix);
  static TemporaryPath NewFile(WideView prefix, WideView suffix);

  explicit operator bool() const { return path_.HasPath(); }
  const LXFile& Path() const { return path_; }
  /// Gives up the ownership.
  LXFile Keep();

 private:
  LXFile path_;
};

/// A draft, a file or folder whose bytes are all written and closed, and the place that it is to
/// take (see `IFileSystem::PutInPlace`).
struct DraftPlacement {
  LXFile draft;
  LXFile target;
};

/// The next version of a file, written beside it. Until `Commit` succeeds the earlier version is
/// untouched, and without it nothing of the new one stays.
class ReplacementFile {
 public:
  /// False when the target may not or cannot be replaced (see `IFileSystem::CanPutFile`, which
  /// notes why), or no file can be made in its folder.
  explicit ReplacementFile(LXFile target);

  explicit operator bool() const { return static_cast<bool>(draft_); }
  /// Where to write the new version.
  const LXFile& Path() const { return draft_.Path(); }
  /// Puts the new version, which must be closed, in the target's place.
  [[nodiscard]] bool Commit();
  /// The draft and its target, to be put in place with others (see `IFileSystem::PutInPlace`).
  DraftPlacement Placement() const { return {draft_.Path(), target_}; }
  /// Notes that `IFileSystem::PutInPlace` has put the draft in the target's place.
  void Placed() { draft_.Keep(); }

 private:
  LXFile target_;
  TemporaryPath draft_;
};
