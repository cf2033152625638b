/*
 * Copies a folder's files into another folder, replacing there only what an earlier export left
 * and nobody has changed since. `Plan` checks each target and lists the work, `Prepare` writes
 * drafts beside the targets, and `Place` moves them in together; they must run in that order. A
 * record file in the folder ties one run to the next: it holds the size and modification time of
 * each copy, and a file that no longer matches counts as someone else's.
 */
#include "export/package/generated_assets.h"

#include "host/error_utils.h"
#include "host/file_system.h"
#include "host/temporary_files.h"
#include "host/wide_string.h"
#include "shared/error_codes.h"
#include "shared/zip_utilities.h"

namespace brod {
namespace {

constexpr std::size_t kRecordLimit = 16 << 20;
constexpr std::string_view kRecordHeading =
    "# Files that exports made here: size, modification time in microseconds, path\n";

ErrorCode Taken(const LXFile& file) {
  return ErrorUtils::TWFailWithSubject(kGeneratedAssetTakenErr, file.Path());
}

}  // namespace

// Nothing for a symbolic link or a file whose size or time cannot be read. An empty answer equals
// no recorded stamp, so such a file never passes for an export's own.
std::optional<KeptAssets::Stamp> KeptAssets::StampOf(const LXFile& file) {
  const auto size = file.Size();
  const auto time = file.ModificationTime().GetPoint();
  if (!size || !time || file.IsSymbolicLink()) return std::nullopt;
  return Stamp{*size, time->time_since_epoch().count()};
}

KeptAssets::Record KeptAssets::ReadRecord(const LXFile& folder) {
  Record record;
  const LXFile file = folder / kGeneratedAssetsRecordName;
  if (!file.IsFile() || file.IsSymbolicLink()) return record;
  const std::string text = host::ReadFile(file, kRecordLimit).value_or(std::string());
  for (std::size_t start = 0, end = 0; start < text.size(); start = end + 1) {
    // A last line without a line break ends with the text.
    end = std::min(text.find('\n', start), text.size());
    const std::string_view line = std::string_view(text).substr(start, end - start);
    const std::size_t first = line.find('\t');
    // Only the first two tabs divide the line, so a path may hold tabs itself. In "12\t500\ta.png"
    // they stand at 2 and 6, which gives size 12, time 500 and the path from 7 on. Without any
    // tab, `first + 1` wraps round to 0, the search fails again and the line is skipped.
    const std::size_t second = line.find('\t', first + 1);
    if (line.starts_with('#') || second == std::string_view::npos) continue;
    const auto size = ParseDigits<std::uint64_t>(line.substr(0, first));
    const auto time = ParseDigits<std::int64_t>(line.substr(first + 1, second - first - 1));
    const WideString path = FromUtf8(line.substr(second + 1));
    // What has changed since is no longer what an export left.
    if (size && time && IsContainedPath(path) && StampOf(folder / path) == Stamp{*size, *time}) {
      record.emplace(path, Stamp{*size, *time});
    }
  }
  return record;
}

// Changes nothing in the folder. A failure leaves `plan` partly filled, so it is of use only after
// success.
ErrorCode KeptAssets::Plan(const LXFile& source, const LXFile& folder, const LXFile& leftOut,
                           const RunInputs& inputs, KeptAssets& plan) {
  plan = KeptAssets();
  plan.folder_ = folder;
  // The copies are made once the packages are in place, too late to keep the earlier ones.
  if (const int reason = folder.FolderWriteError()) {
    ErrorUtils::NoteSystemReason(folder, reason);
    return kCannotCopyFileErr;
  }
  const LXFile recordFile = folder / kGeneratedAssetsRecordName;
  if (recordFile.IsSymbolicLink() || (recordFile.Exists() && !recordFile.IsFile())) {
    return Taken(recordFile);
  }
  // Asked before the record is read, because a file that has been read counts as an input, and an
  // input may not be an output.
  BROD_TRY(inputs.CheckOutput(recordFile));
  plan.record_ = ReadRecord(folder);

  const auto entries = host::ListRecursively(source, host::FolderLinks::kLeaveOut);
  if (!entries) return ErrorUtils::TWFailWithSubject(kCannotCopyFileErr, source.Path());
  for (const LXFile& entry : *entries) {
    // Leaves out `leftOut` and all beneath it; without a path there, nothing is left out.
    if (leftOut.HasPath() && (entry.IsSameAs(leftOut) || entry.IsWithin(leftOut))) continue;
    const auto relative = RelativePathUnder(source, entry);
    if (!relative || !relative->HasPath()) continue;
    const WideString path = relative->Path();
    const LXFile target = folder / path;
    BROD_TRY(inputs.CheckOutput(target));
    if (entry.IsFolder()) {
      if (target.IsSymbolicLink() || (target.Exists() && !target.IsFolder())) return Taken(target);
      plan.folders_.push_back(path);
      continue;
    }
    if (target.IsSymbolicLink() || (target.Exists() && !target.IsFile())) return Taken(target);
    const auto recorded = plan.record_.find(path);
    // A missing target is free to take. One that exists must be on the record, which `ReadRecord`
    // has already cleared of changed files; the stamp is compared again in case the file changed
    // after that.
    if (target.Exists() &&
        (recorded == plan.record_.end() || StampOf(target) != recorded->second)) {
      return Taken(target);
    }
    plan.copies_.emplace_back(entry, path);
  }
  return kSuccess;
}

ErrorCode KeptAssets::Prepare() {
  // A plan that was never filled has no folder, and nothing to do.
  if (!folder_.HasPath()) return kSuccess;
  for (const WideString& path : folders_) {
    if (!host::Files().CreateFolder(folder_ / path)) {
      return ErrorUtils::TWFailWithSubject(kCannotCreateFolderErr, (folder_ / path).Path());
    }
  }
  // The copies wait beside their places, and take them at once with the record that lists them:
  // a run killed on the way leaves the next run to finish that, and so never a copy that the
  // record lacks, which would keep every later export out of the folder.
  drafts_.clear();
  // Room for every copy and the record, so that the drafts need not move as the list grows.
  drafts_.reserve(copies_.size() + 1);
  // Starts from the earlier entries, so files that this run does not copy stay listed. `record_`
  // itself changes only once every draft is written.
  Record record = record_;
  for (const auto& [source, path] : copies_) {
    const LXFile target = folder_ / path;
    const ReplacementFile& draft = drafts_.emplace_back(target);
    if (!draft || !host::Files().Copy(source, draft.Path())) {
      return ErrorUtils::TWFailWithSubject(kCannotCopyFileErr, target.Path());
    }
    // The stamp is taken from the draft, as the record must be written before the copies are in
    // place. It fits the placed file as long as placing keeps size and modification time.
    if (const auto stamp = StampOf(draft.Path())) {
      record[path] = *stamp;
    } else {
      // The old entry describes the file that is about to be replaced, and must not stand for the
      // new one.
      record.erase(path);
    }
  }
  const LXFile recordFile = folder_ / kGeneratedAssetsRecordName;
  // The record was read only to learn what earlier exports left.
  const host::InputRewrite earlier(recordFile);
  const ReplacementFile& recordDraft = drafts_.emplace_back(recordFile);
  if (!recordDraft || !host::WriteFile(recordDraft.Path(), RecordText(record))) {
    return ErrorUtils::TWFailWithSubject(kCannotWriteFileErr, recordFile.Path());
  }
  record_ = std::move(record);
  return kSuccess;
}

// Does nothing without drafts, and so nothing when called again after a success. After a failure
// the drafts stay in the list.
ErrorCode KeptAssets::Place() {
  if (drafts_.empty()) return kSuccess;
  const host::InputRewrite earlier(folder_ / kGeneratedAssetsRecordName);
  std::vector<DraftPlacement> placements;
  for (const ReplacementFile& draft : drafts_) placements.push_back(draft.Placement());
  if (!host::Files().PutInPlace(placements)) {
    return ErrorUtils::TWFailWithSubject(kCannotCopyFileErr, folder_.Path());
  }
  for (ReplacementFile& draft : drafts_) draft.Placed();
  drafts_.clear();
  return kSuccess;
}

std::string KeptAssets::RecordText(const Record& record) {
  std::string text(kRecordHeading);
  for (const auto& [path, stamp] : record) {
    const std::string name = ToUtf8(path);
    // `ReadRecord` splits at line breaks, so a name that holds one could not be read back.
    if (name.find('\n') != std::string::npos) continue;
    text += std::to_string(stamp.size) + '\t' + std::to_string(stamp.microseconds) + '\t' + name;
    text += '\n';
  }
  return text;
}

}  // namespace brod
