#include "host/file_system.h"

#include <algorithm>
#include <cerrno>

#include "host/error_utils.h"

namespace host {
namespace {

/// Whether a walk that starts in `start` takes `entry` in.
bool Takes(const LXFile& start, const LXFile& entry, FolderLinks links) {
  if (links == FolderLinks::kFollow || !entry.IsSymbolicLink()) return true;
  return !entry.IsFolder() && entry.IsWithin(start);
}

/// `trail` holds the folders from the start of the walk down to the one to list.
bool AppendEntries(std::vector<LXFile>& trail, FolderLinks links, std::vector<LXFile>& found) {
  const auto entries = Files().List(trail.back());
  if (!entries) return false;
  for (const LXFile& entry : *entries) {
    if (!Takes(trail.front(), entry, links)) continue;
    if (!entry.IsFolder()) {
      found.push_back(entry);
    } else if (std::ranges::none_of(trail, [&](const LXFile& f) { return f.IsSameAs(entry); })) {
      found.push_back(entry);
      trail.push_back(entry);
      if (!AppendEntries(trail, links, found)) return false;
      trail.pop_back();
    }
  }
  return true;
}

}  // namespace

std::optional<std::vector<LXFile>> ListRecursively(const LXFile& folder, FolderLinks links) {
  if (links == FolderLinks::kLeaveOut) Files().NoteReadWhole(folder);
  std::vector<LXFile> trail{folder};
  std::vector<LXFile> found;
  if (!AppendEntries(trail, links, found)) return std::nullopt;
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
