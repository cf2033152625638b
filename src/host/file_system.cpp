#include "host/file_system.h"

#include <cerrno>
#include <set>
#include <utility>

#include "host/error_utils.h"

namespace host {
namespace {

/// Whether a walk that starts in `start` takes `entry` in.
bool Takes(const LXFile& start, const LXFile& entry, FolderLinks links) {
  if (links == FolderLinks::kFollow || !entry.IsSymbolicLink()) return true;
  return !entry.IsFolder() && entry.IsWithin(start);
}

using Identity = std::pair<std::uint64_t, std::uint64_t>;

/// A walk through folders that enters each folder once, whatever names lead to it: a few folders
/// that link to each other would otherwise stand for more paths than can ever be walked.
class Walk {
 public:
  Walk(const LXFile& start, FolderLinks links) : start_(start), links_(links) {}

  /// Everything below the start: first what it holds itself, then each link to a folder, with what
  /// that folder holds, unless the walk has been there. A folder found both ways is so listed under
  /// its own name, and the link not at all.
  bool Run(std::vector<LXFile>& found) {
    Enter(start_);
    if (!Append(start_, found)) return false;
    for (std::size_t i = 0; i < linked_.size(); ++i) {
      const LXFile folder = linked_[i];
      if (!Enter(folder)) continue;
      found.push_back(folder);
      if (!Append(folder, found)) return false;
    }
    return true;
  }

 private:
  bool Enter(const LXFile& folder) {
    const FileStatus status = Files().GetStatus(folder, NameLinks::kFollow);
    return walked_.insert({status.device, status.inode}).second;
  }

  bool Append(const LXFile& folder, std::vector<LXFile>& found) {
    const auto entries = Files().List(folder);
    if (!entries) return false;
    for (const LXFile& entry : *entries) {
      if (!Takes(start_, entry, links_)) continue;
      if (!entry.IsFolder()) {
        found.push_back(entry);
      } else if (entry.IsSymbolicLink()) {
        linked_.push_back(entry);
      } else if (Enter(entry)) {
        found.push_back(entry);
        if (!Append(entry, found)) return false;
      }
    }
    return true;
  }

  const LXFile& start_;
  const FolderLinks links_;
  std::set<Identity> walked_;
  /// Links to folders, in the order found, to walk once the folders that they lie in are walked.
  std::vector<LXFile> linked_;
};

}  // namespace

std::optional<std::vector<LXFile>> ListRecursively(const LXFile& folder, FolderLinks links) {
  if (links == FolderLinks::kLeaveOut) Files().NoteReadWhole(folder);
  std::vector<LXFile> found;
  if (!Walk(folder, links).Run(found)) return std::nullopt;
  return found;
}

std::optional<std::vector<LXFile>> ListFolder(const LXFile& folder, FolderLinks links) {
  if (links == FolderLinks::kLeaveOut) Files().NoteReadWhole(folder);
  auto entries = Files().List(folder);
  if (entries) std::erase_if(*entries, [&](const LXFile& e) { return !Takes(folder, e, links); });
  return entries;
}

std::optional<std::string> ReadFile(const LXFile& file, std::size_t limit) {
  const auto stream = Files().OpenRead(file);
  return stream ? ReadRest(*stream, limit) : std::nullopt;
}

bool RequireReadable(const LXFile& file) {
  if (Files().OpenRead(file)) return true;
  // The layer keeps quiet about a missing file, which most questions take as an answer.
  if (!file.Exists()) ErrorUtils::NoteSystemReason(file, ENOENT);
  return false;
}

bool RequireFolder(const LXFile& folder) {
  const FileStatus status = Files().GetStatus(folder, NameLinks::kFollow);
  if (status.kind == FileKind::kFolder) return true;
  ErrorUtils::NoteSystemReason(folder, status.Exists() ? ENOTDIR : status.error);
  return false;
}

bool HaveSameBytes(const LXFile& a, const LXFile& b) {
  if (a.IsSameAs(b)) return true;
  const auto first = Files().OpenRead(a);
  const auto second = first && a.Size() == b.Size() ? Files().OpenRead(b) : nullptr;
  if (!second) return false;
  std::string firstBlock(kStreamBlockSize, '\0');
  std::string secondBlock(kStreamBlockSize, '\0');
  for (;;) {
    const std::size_t count = first->Read(firstBlock);
    if (second->Read({secondBlock.data(), count}) != count ||
        std::string_view(firstBlock).substr(0, count) !=
            std::string_view(secondBlock).substr(0, count)) {
      return false;
    }
    if (count == 0) return !first->Failed() && !second->Failed() && second->Read(secondBlock) == 0;
  }
}

bool WriteFile(const LXFile& file, std::string_view bytes) {
  const auto stream = Files().OpenWrite(file);
  return stream && stream->Write(bytes) && stream->Close();
}

}  // namespace host
