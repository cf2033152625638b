#include "export/package/folder_record.h"

#include <string_view>
#include <vector>

#include "host/error_utils.h"
#include "host/file_system.h"
#include "host/wide_string.h"
#include "shared/error_codes.h"
#include "shared/zip_utilities.h"

namespace brod {
namespace {

constexpr std::size_t kRecordLimit = 16 << 20;
constexpr std::string_view kRecordHeading =
    "# What exports wrote into this folder, which the next one may replace or remove.\n"
    "# A file: \"file\", device, inode, size, modification time in nanoseconds, path.\n"
    "# A folder that they made: \"folder\", path.\n";
constexpr std::string_view kFileWord = "file";
constexpr std::string_view kFolderWord = "folder";
constexpr std::size_t kFileFields = 6;

/// The line's fields, the last of which takes the rest of the line.
std::vector<std::string_view> Fields(std::string_view line, std::size_t count) {
  std::vector<std::string_view> fields;
  while (fields.size() + 1 < count) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) break;
    fields.push_back(line.substr(0, tab));
    line.remove_prefix(tab + 1);
  }
  fields.push_back(line);
  return fields;
}

std::optional<EntryStatus> ParseFile(const std::vector<std::string_view>& fields) {
  const auto device = ParseDigits<std::uint64_t>(fields[1]);
  const auto inode = ParseDigits<std::uint64_t>(fields[2]);
  const auto size = ParseDigits<std::uint64_t>(fields[3]);
  const auto time = ParseDigits<std::int64_t>(fields[4]);
  if (!device || !inode || !size || !time) return std::nullopt;
  return EntryStatus{EntryKind::kFile, *device, *inode, *size, *time};
}

}  // namespace

FolderRecord FolderRecord::Read(IOutputFolder& folder) {
  FolderRecord record;
  // What is not as the record says is an answer, not a failure.
  const ErrorUtils::QuestionScope question;
  const std::string text = folder.ReadFile(kFolderRecordPath, kRecordLimit).value_or("");
  for (std::size_t start = 0, end = 0; start < text.size(); start = end + 1) {
    end = std::min(text.find('\n', start), text.size());
    const std::string_view line = std::string_view(text).substr(start, end - start);
    const bool isFolder = line.starts_with(kFolderWord) && line.size() > kFolderWord.size() &&
                          line[kFolderWord.size()] == '\t';
    const std::vector<std::string_view> fields = Fields(line, isFolder ? 2 : kFileFields);
    const WideString path = FromUtf8(fields.back());
    if (fields.size() < 2 || !IsContainedPath(path)) continue;
    const auto now = folder.Status(path);
    if (isFolder) {
      if (now && now->kind == EntryKind::kFolder) record.AddFolder(path);
      continue;
    }
    if (fields.size() != kFileFields || fields.front() != kFileWord) continue;
    // What has changed since is no longer what an export left.
    if (const auto then = ParseFile(fields); then && now == then) record.AddFile(path, *then);
  }
  return record;
}

bool FolderRecord::HoldsFile(WideView path, const EntryStatus& status) const {
  const auto [first, last] = files_.equal_range(WideString(path));
  return std::any_of(first, last, [&](const auto& entry) { return entry.second == status; });
}

void FolderRecord::AddFile(WideView path, const EntryStatus& status) {
  if (!HoldsFile(path, status)) files_.emplace(path, status);
}

ErrorCode FolderRecord::Write(IOutputFolder& folder, WideView draft) const {
  std::string text(kRecordHeading);
  const auto line = [&](std::initializer_list<std::string> fields) {
    for (const std::string& field : fields) text.append(field).push_back('\t');
    text.back() = '\n';
  };
  for (const WideString& path : folders_) line({std::string(kFolderWord), ToUtf8(path)});
  for (const auto& [path, status] : files_) {
    // A name that would break the line could not be read back; it stays as the user's.
    if (path.find(u'\n') != WideString::npos) continue;
    line({std::string(kFileWord), std::to_string(status.device), std::to_string(status.inode),
          std::to_string(status.size), std::to_string(status.modifiedNanoseconds), ToUtf8(path)});
  }
  // The record before was read only to learn what the exports before left; it may be one that
  // this export put there while its files moved.
  const host::InputRewrite earlier(folder / kFolderRecordPath);
  if (!host::WriteFile(folder / draft, text) || !folder.Rename(draft, kFolderRecordPath)) {
    return ErrorUtils::TWFailWithSubject(kCannotWriteFileErr, (folder / kFolderRecordPath).Path());
  }
  return kSuccess;
}

}  // namespace brod
