#include "export/package/folder_output.h"

#include <algorithm>
#include <cerrno>

#include "export/package/folder_record.h"
#include "export/package/package_names.h"
#include "host/error_utils.h"
#include "host/file_system.h"
#include "host/temporary_files.h"
#include "shared/error_codes.h"

namespace brod {
namespace {

constexpr WideView kDraftPrefix = u".draft-";
/// At the top of the draft, where no file of an article goes.
constexpr WideView kRecordDraftName = u".broadsheet-written";
/// The longest name, in bytes, that the common file systems take; the file system of a folder that
/// is there is asked itself.
constexpr std::size_t kLongestName = 255;

ErrorCode FolderFailure(const LXFile& folder, int reason) {
  ErrorUtils::NoteSystemReason(folder, reason);
  return kCannotCreateFolderErr;
}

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

/// One export's change of an output folder: the files that take their places, what the exports
/// before left that goes, and the record before, during and after.
class FolderChange : Pinned {
 public:
  FolderChange(IOutputFolder& folder, WideString draft, const RunInputs& inputs)
      : folder_(folder), draft_(std::move(draft)), inputs_(inputs) {}

  /// Learns what is to change, and refuses what may not, before anything does.
  ErrorCode Plan(const PackagerOutput& written) {
    // Reading the record makes it an input, which only it replaces.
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

  /// While the files move, the record lists both what was there and what comes, so that all that a
  /// failure or a kill leaves is known to be an export's.
  ErrorCode Make() const {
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

 private:
  /// Plans the folders above `path` that are missing.
  ErrorCode PlanFolders(WideView path) {
    for (const WideString& above : FoldersAbove(path)) {
      if (next_.HoldsFolder(above)) continue;
      const auto status = folder_.Status(above);
      if (!status) return kCannotCreateFolderErr;
      if (status->kind == EntryKind::kMissing) {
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

  ErrorCode PlanFile(const PackagedFileRecord& file) {
    const WideString& path = file.relativePath;
    const LXFile target = folder_ / path;
    BROD_TRY(PlanFolders(path));
    const auto status = folder_.Status(path);
    if (!status) return kCannotCopyFileErr;
    // A file that the article takes from the folder itself is in its place already, and stays.
    if (status->kind == EntryKind::kFile && file.source.IsSameAs(target)) return kSuccess;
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

  IOutputFolder& folder_;
  WideString draft_;
  const RunInputs& inputs_;
  FolderRecord earlier_;
  /// What the record lists once the change is made.
  FolderRecord next_;
  /// Each folder before what it holds.
  std::vector<WideString> newFolders_;
  std::vector<WideString> moves_;
  std::vector<std::pair<WideString, EntryStatus>> stale_;
  std::vector<WideString> staleFolders_;
};

/// The highest folder above `folder`, or itself, that does not exist yet.
LXFile FirstMissing(const LXFile& folder) {
  LXFile missing;
  for (LXFile path = folder; path.HasPath() && !path.Exists(); path = path.Parent()) {
    if (path.Parent() == path) break;
    missing = path;
  }
  return missing;
}

}  // namespace

MadeFolders::MadeFolders(const LXFile& folder)
    : made_(FirstMissing(folder)), exists_(host::Files().CreateFolder(folder)) {}

ErrorCode CheckOutputFolder(const LXFile& folder) {
  LXFile existing = folder;
  std::vector<LXFile> missing;
  while (existing.HasPath() && !existing.Exists() && !existing.IsSymbolicLink() &&
         existing.Parent() != existing) {
    missing.push_back(existing);
    existing = existing.Parent();
  }
  if (const int reason = existing.FolderWriteError()) return FolderFailure(existing, reason);
  for (const LXFile& inner : missing) {
    if (ToUtf8(inner.Name()).size() > kLongestName) return FolderFailure(inner, ENAMETOOLONG);
  }
  // The file system of the folder that is there tells what else it takes of a name.
  return missing.empty() || host::Files().CanPutFile(missing.back()) ? kSuccess
                                                                     : kCannotCreateFolderErr;
}

ErrorCode WriteArticleFolder(const LXFile& folder, const RunInputs& inputs,
                             PackagerOutput::Options options,
                             const std::function<ErrorCode(PackagerOutput&)>& write) {
  BROD_TRY(CheckOutputFolder(folder));
  MadeFolders made(folder);
  if (!made) return ErrorUtils::TWFailWithSubject(kCannotCreateFolderErr, folder.Path());
  const auto output = host::Files().OpenOutputFolder(folder);
  if (!output) return kCannotCreateFolderErr;
  const TemporaryPath draft(host::Files().CreateUniqueFolder(folder, kDraftPrefix));
  if (!draft) return ErrorUtils::TWFailWithSubject(kCannotCreateFolderErr, folder.Path());

  PackagerOutputDirectory written(draft.Path(), PackagerOutputDirectory::EarlierFiles::kReplace,
                                  inputs, options);
  BROD_TRY(write(written));
  FolderChange change(*output, draft.Path().Name(), inputs);
  BROD_TRY(change.Plan(written));
  made.Keep();
  return change.Make();
}

}  // namespace brod
