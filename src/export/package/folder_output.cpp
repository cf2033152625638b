#include "export/package/folder_output.h"

#include <cerrno>

#include "export/package/folder_change.h"
#include "host/error_utils.h"
#include "host/file_system.h"
#include "host/folder_hold.h"
#include "host/temporary_files.h"
#include "host/translation.h"
#include "shared/error_codes.h"

namespace brod {
namespace {

constexpr WideView kDraftPrefix = u".draft-";
/// The longest name, in bytes, that the common file systems take; the file system of a folder that
/// is there is asked itself.
constexpr std::size_t kLongestName = 255;

ErrorCode FolderFailure(const LXFile& folder, int reason) {
  ErrorUtils::NoteSystemReason(folder, reason);
  return kCannotCreateFolderErr;
}

/// The highest folder above `folder`, or itself, that does not exist yet. A link that leads nowhere
/// is there, and is the user's.
LXFile FirstMissing(const LXFile& folder) {
  LXFile missing;
  for (LXFile path = folder; path.HasPath() && !path.Exists() && !path.IsSymbolicLink();
       path = path.Parent()) {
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
  // The record is read, and the files take their places, by one export at a time: another's files
  // that took theirs meanwhile would be missing from the record that this one leaves.
  FolderHold hold;
  BROD_TRY(hold.Take(folder, host::Translate(u"kBrod_WaitingForAssetFolder", {folder.Path()})));
  FolderChange change(*output, draft.Path().Name(), inputs);
  BROD_TRY(change.Plan(written));
  made.Keep();
  return change.Make();
}

}  // namespace brod
