#include "host/lx_file.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

LXFile ToFile(const fs::path& path) { return LXFile::FromNative(path.native()); }

fs::file_status StatusOf(const LXFile& file) {
  std::error_code ignored;
  return file.IsLocatable() ? fs::status(file.Native(), ignored)
                            : fs::file_status(fs::file_type::not_found);
}

}  // namespace

LXFile::LXFile(WideView path) : LXFile(FromNative(ToUtf8(path))) {}

LXFile LXFile::FromNative(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  LXFile file;
  file.path_ = std::move(path);
  return file;
}

bool LXFile::IsAbsolute() const { return path_.starts_with('/'); }

bool LXFile::IsLocatable() const { return IsAbsolute() && path_.find('\0') == std::string::npos; }

WideString LXFile::Path() const { return FromUtf8(path_); }

WideString LXFile::Name() const { return FromUtf8(fs::path(path_).filename().native()); }

WideString LXFile::BaseName() const { return FromUtf8(fs::path(path_).stem().native()); }

WideString LXFile::Extension() const {
  const WideString dotted = FromUtf8(fs::path(path_).extension().native());
  return dotted.empty() ? dotted : dotted.substr(1);
}

std::vector<WideString> LXFile::Components() const {
  std::vector<WideString> components = Split(Path(), u'/');
  std::erase(components, WideString());
  return components;
}

LXFile LXFile::Parent() const { return ToFile(fs::path(path_).parent_path()); }

LXFile LXFile::WithExtension(WideView extension) const {
  return ToFile(fs::path(path_).replace_extension(ToUtf8(extension)));
}

LXFile LXFile::Normalized() const { return ToFile(fs::path(path_).lexically_normal()); }

LXFile LXFile::Canonical() const {
  if (!IsLocatable()) return Normalized();
  std::error_code error;
  const fs::path canonical = fs::weakly_canonical(path_, error);
  return error ? Normalized() : ToFile(canonical);
}

LXFile LXFile::operator/(const LXFile& path) const { return ToFile(fs::path(path_) / path.path_); }

bool LXFile::Exists() const { return fs::exists(StatusOf(*this)); }

bool LXFile::IsFile() const { return fs::is_regular_file(StatusOf(*this)); }

bool LXFile::IsFolder() const { return fs::is_directory(StatusOf(*this)); }

int LXFile::FolderWriteError() const {
  if (!Exists()) return ENOENT;
  if (!IsFolder()) return ENOTDIR;
  return access(path_.c_str(), W_OK | X_OK) == 0 ? 0 : errno;
}

bool LXFile::IsReadOnly() const {
  const fs::file_status status = StatusOf(*this);
  return fs::exists(status) && (status.permissions() & fs::perms::owner_write) == fs::perms::none;
}

std::optional<std::uint64_t> LXFile::Size() const {
  if (!IsLocatable()) return std::nullopt;
  std::error_code error;
  const std::uint64_t size = fs::file_size(path_, error);
  return error ? std::nullopt : std::optional(size);
}

LXTime LXFile::ModificationTime() const {
  if (!IsLocatable()) return {};
  std::error_code error;
  const fs::file_time_type time = fs::last_write_time(path_, error);
  if (error) return {};
  return LXTime(
      std::chrono::floor<std::chrono::microseconds>(std::chrono::file_clock::to_sys(time)));
}

bool LXFile::IsSymbolicLink() const {
  std::error_code ignored;
  return IsLocatable() && fs::is_symlink(fs::symlink_status(path_, ignored));
}

bool LXFile::IsSameAs(const LXFile& other) const {
  std::error_code ignored;
  return IsLocatable() && other.IsLocatable() && fs::equivalent(path_, other.path_, ignored);
}

bool LXFile::IsWithin(const LXFile& folder) const {
  if (!IsLocatable() || !folder.IsLocatable()) return false;
  const fs::path outer = folder.Canonical().path_;
  const fs::path inner = Canonical().path_;
  return std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end()).first == outer.end();
}
