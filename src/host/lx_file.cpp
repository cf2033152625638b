/*
 * Answers questions about a path either from its text, through std::filesystem::path, or from the
 * disk, through the host's file layer. Paths derived from the text come back through FromNative
 * and share its trimmed form. No answer from the disk is kept, so two calls can disagree.
 */
#include "host/lx_file.h"

#include <algorithm>
#include <filesystem>

#include "host/file_system.h"

namespace fs = std::filesystem;

namespace {

LXFile ToFile(const fs::path& path) { return LXFile::FromNative(path.native()); }

FileStatus StatusOf(const LXFile& file) {
  return host::Files().GetStatus(file, NameLinks::kFollow);
}

}  // namespace

LXFile::LXFile(WideView path) : LXFile(FromNative(ToUtf8(path))) {}

// Trims trailing separators, so "a/b/" equals "a/b" and has the name "b"; the size test spares the
// root, and "///" becomes "/".
LXFile LXFile::FromNative(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  LXFile file;
  file.path_ = std::move(path);
  return file;
}

bool LXFile::IsAbsolute() const { return path_.starts_with('/'); }

// System calls take a path as ending at its first null byte, so one inside would make them reach
// another name.
bool LXFile::IsLocatable() const { return IsAbsolute() && path_.find('\0') == std::string::npos; }

WideString LXFile::Path() const { return FromUtf8(path_); }

WideString LXFile::Name() const { return FromUtf8(fs::path(path_).filename().native()); }

WideString LXFile::BaseName() const { return FromUtf8(fs::path(path_).stem().native()); }

WideString LXFile::Extension() const {
  const WideString dotted = FromUtf8(fs::path(path_).extension().native());
  // The test for empty is needed because substr(1) throws on an empty string.
  return dotted.empty() ? dotted : dotted.substr(1);
}

std::vector<WideString> LXFile::Components() const {
  std::vector<WideString> components = Split(Path(), u'/');
  std::erase(components, WideString());
  return components;
}

// The root is its own parent, and a bare name has an empty one.
LXFile LXFile::Parent() const { return ToFile(fs::path(path_).parent_path()); }

LXFile LXFile::WithExtension(WideView extension) const {
  return ToFile(fs::path(path_).replace_extension(ToUtf8(extension)));
}

LXFile LXFile::Normalized() const { return ToFile(fs::path(path_).lexically_normal()); }

LXFile LXFile::Canonical() const { return host::Files().GetCanonicalPath(*this); }

LXFile LXFile::operator/(const LXFile& path) const { return ToFile(fs::path(path_) / path.path_); }

bool LXFile::Exists() const { return StatusOf(*this).Exists(); }

bool LXFile::IsFile() const { return StatusOf(*this).kind == FileKind::kFile; }

bool LXFile::IsFolder() const { return StatusOf(*this).kind == FileKind::kFolder; }

int LXFile::FolderWriteError() const { return host::Files().GetFolderWriteError(*this); }

bool LXFile::IsReadOnly() const {
  const FileStatus status = StatusOf(*this);
  return status.Exists() && !status.ownerMayWrite;
}

std::optional<std::uint64_t> LXFile::Size() const {
  const FileStatus status = StatusOf(*this);
  return status.kind == FileKind::kFile ? std::optional(status.size) : std::nullopt;
}

LXTime LXFile::ModificationTime() const { return StatusOf(*this).modified; }

bool LXFile::IsSymbolicLink() const {
  return host::Files().GetStatus(*this, NameLinks::kName).isSymbolicLink;
}

bool LXFile::IsSameAs(const LXFile& other) const {
  const FileStatus one = StatusOf(*this);
  const FileStatus two = StatusOf(other);
  // Inode numbers are unique only within a device, so both numbers must match.
  return one.Exists() && two.Exists() && one.device == two.device && one.inode == two.inode;
}

bool LXFile::IsWithin(const LXFile& folder) const {
  if (!IsLocatable() || !folder.IsLocatable()) return false;
  const fs::path outer = folder.Canonical().path_;
  const fs::path inner = Canonical().path_;
  // Compares whole components: "/a/b" holds "/a/b/c" but not "/a/bc". An inner path that ends
  // first leaves outer unfinished, which gives false.
  return std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end()).first == outer.end();
}
