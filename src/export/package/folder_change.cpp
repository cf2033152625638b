#include "export/package/folder_change.h"

#include <algorithm>

#include "export/package/package_names.h"
#include "host/error_utils.h"
#include "host/file_system.h"
#include "shared/error_codes.h"

namespace brod {
namespace {

/// At the top of the draft, where no file of an article goes.
constexpr WideView kRecordDraftName = u".broadsheet-written";

/// The folders above `path`, the outermost first: "a" and "a/b" for "a/b/c".
std::vector<WideString> FoldersAbove(WideView path) {
  std::vector<WideString> folders;
  for (std::size_t slash = path.find(u'/'); slash != WideView::npos;
       slash = path.find(u'/', slash + 1)) {
    folders.emplace_back(path.substr(0, slash));
  }
  return folders;
}

WideString Below(WideView folder, WideView path) {
  return WideString(folder).append(u"/").append(path);
}

}  // namespace

ErrorCode FolderChange::Plan(const PackagerOutput& written) {
  // The record's name is its own; reading the record makes it an input, which only it replaces.
  if (written.HasFile(kFolderRecordPath)) {
    return ErrorUtils::TWFailWithSubject(kCannotCopyFileErr, (folder_ / kFolderRecordPath).Path());
  }
  if (!folder_.CanPut(kFolderRecordPath, EntryKind::kFile)) return kCannotWriteFileErr;
  BROD_TRY(inputs_.CheckOutput(folder_ / kFolderRecordPath));
  earlier_ = FolderRecord::Read(folder_);
  BROD_TRY(PlanFolders(kFolderRecordPath));
  for (const PackagedFileRecord& file : written.Records()) BROD_TRY(PlanFile(file));
  for (const auto& [path, status] : earlier_.Files()) {
    if (written.HasFile(path)) continue;
    BROD_TRY(inputs_.CheckOutput(folder_ / path));
    stale_.emplace_back(path, status);
  }
  for (const WideString& path : earlier_.Folders()) {
    if (!next_.HoldsFolder(path)) staleFolders_.push_back(path);
  }
  // Each folder after those that it holds.
  std::ranges::reverse(staleFolders_);
  return kSuccess;
}

ErrorCode FolderChange::Make() const {
  const WideString recordDraft = Below(draft_, kRecordDraftName);
  FolderRecord during = earlier_;
  for (const auto& [path, status] : next_.Files()) during.AddFile(path, status);
  for (const WideString& path : next_.Folders()) during.AddFolder(path);
  if (!folder_.CreateFolder(kMetaInfFolder)) return kCannotCreateFolderErr;
  BROD_TRY(during.Write(folder_, recordDraft));

  for (const WideString& path : newFolders_) {
    if (!folder_.CreateFolder(path)) return kCannotCreateFolderErr;
  }
  for (const WideString& path : moves_) {
    // What was an export's when the plan was made must still be so.
    const auto now = folder_.Status(path);
    if (!now || (now->kind != EntryKind::kMissing && !earlier_.HoldsFile(path, *now))) {
      return ErrorUtils::TWFailWithSubject(kOutputFolderFileTakenErr, (folder_ / path).Path());
    }
    if (!folder_.Rename(Below(draft_, path), path)) return kCannotCopyFileErr;
  }
  for (const auto& [path, status] : stale_) {
    if (folder_.Status(path) == status && !folder_.Remove(path)) return kCannotCopyFileErr;
  }
  FolderRecord after = next_;
  {
    // A folder that holds something else now stays, and stays on the record.
    const ErrorUtils::QuestionScope question;
    for (const WideString& path : staleFolders_) {
      if (!folder_.Remove(path)) after.AddFolder(path);
    }
  }
  return after.Write(folder_, recordDraft);
}

ErrorCode FolderChange::PlanFolders(WideView path) {
  for (const WideString& above : FoldersAbove(path)) {
    if (next_.HoldsFolder(above)) continue;
    const auto status = folder_.Status(above);
    if (!status) return kCannotCreateFolderErr;
    if (status->kind == EntryKind::kMissing) {
      if (!folder_.CanPut(above, EntryKind::kFolder)) return kCannotCreateFolderErr;
      newFolders_.push_back(above);
      next_.AddFolder(above);
    } else if (!folder_.CanPut(above, EntryKind::kFolder)) {
      return kCannotCreateFolderErr;
    } else if (earlier_.HoldsFolder(above)) {
      next_.AddFolder(above);
    }
  }
  return kSuccess;
}

ErrorCode FolderChange::PlanFile(const PackagedFileRecord& file) {
  const WideString& path = file.relativePath;
  const LXFile target = folder_ / path;
  BROD_TRY(PlanFolders(path));
  const auto status = folder_.Status(path);
  if (!status) return kCannotCopyFileErr;
  // A file that the article takes from the folder itself is in its place already, and stays; it is
  // an export's only if it was before.
  if (status->kind == EntryKind::kFile && file.source.IsSameAs(target)) {
    if (earlier_.HoldsFile(path, *status)) next_.AddFile(path, *status);
    return kSuccess;
  }
  if (!folder_.CanPut(path, EntryKind::kFile)) return kCannotCopyFileErr;
  BROD_TRY(inputs_.CheckOutput(target));
  if (status->kind == EntryKind::kFile && !earlier_.HoldsFile(path, *status)) {
    return ErrorUtils::TWFailWithSubject(kOutputFolderFileTakenErr, target.Path());
  }
  const auto drafted = folder_.Status(Below(draft_, path));
  if (!drafted || drafted->kind != EntryKind::kFile) {
    return ErrorUtils::TWFailWithSubject(kCannotCopyFileErr, target.Path());
  }
  next_.AddFile(path, *drafted);
  moves_.push_back(path);
  return kSuccess;
}

}  // namespace brod
