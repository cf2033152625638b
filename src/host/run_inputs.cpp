#include "host/run_inputs.h"

#include <optional>
#include <set>

#include "host/error_utils.h"
#include "host/file_system.h"
#include "host/progress.h"

namespace {

/// Nothing for a name that leads to nothing.
std::optional<std::pair<std::uint64_t, std::uint64_t>> IdentityOf(const LXFile& file) {
  const FileStatus status = host::Files().GetStatus(file, NameLinks::kFollow);
  if (!status.Exists()) return std::nullopt;
  return std::pair(status.device, status.inode);
}

bool IsLeftOut(const LXFile& entry, const LXFile& leftOut) {
  return leftOut.HasPath() && (entry.IsSameAs(leftOut) || entry.IsWithin(leftOut));
}

}  // namespace

RunInputs::RunInputs() {
  host::InputFiles().BeginWork();
  for (const LXFile& file : host::InputFiles().GetSessionInputs()) Add(file);
}

RunInputs::RunInputs(const RunInputs& other)
    : inputs_(other.inputs_), cancelled_(other.cancelled_) {
  host::InputFiles().BeginWork();
}

RunInputs::~RunInputs() { host::InputFiles().EndWork(); }

void RunInputs::Add(const LXFile& file, const LXFile& leftOut) {
  // A folder that is the output or lies in it is read all the same, and so is all that it holds.
  const LXFile left = leftOut.HasPath() && !file.IsWithin(leftOut) ? leftOut : LXFile();
  if (cancelled_ || IsLeftOut(file, left)) return;
  const auto identity = AddOne(file);
  if (!identity || !file.IsFolder()) return;
  // What cannot be read is no input: it cannot be lost.
  const ErrorUtils::QuestionScope question;
  std::set<Identity> walked{*identity};
  AddBelow(file, left, walked);
}

void RunInputs::AddBelow(const LXFile& folder, const LXFile& leftOut, std::set<Identity>& walked) {
  cancelled_ = host::CheckCancelled() != kSuccess;
  const auto entries = cancelled_ ? std::nullopt : host::Files().List(folder);
  for (const LXFile& entry : entries.value_or(std::vector<LXFile>())) {
    if (cancelled_) return;
    if (IsLeftOut(entry, leftOut)) continue;
    const auto identity = AddOne(entry);
    // A link names its folder, but the run reads no folder through a link, and following them
    // lets a few folders that link to each other stand for more paths than can ever be walked.
    if (identity && !entry.IsSymbolicLink() && entry.IsFolder() &&
        walked.insert(*identity).second) {
      AddBelow(entry, leftOut, walked);
    }
  }
}

std::optional<RunInputs::Identity> RunInputs::AddOne(const LXFile& file) {
  const auto identity = IdentityOf(file);
  if (identity) inputs_.emplace(*identity, file);
  return identity;
}

ErrorCode RunInputs::CheckOutput(const LXFile& output) const {
  // What was not recorded could be lost.
  if (cancelled_) return kCancel;
  const auto identity = IdentityOf(output);
  if (!identity) return kSuccess;
  const auto input = inputs_.find(*identity);
  if (input == inputs_.end()) return kSuccess;
  return ErrorUtils::TWFailWithSubject(kOutputIsInput, input->second.Path());
}

ErrorCode RunInputs::CheckOutputs(const std::vector<LXFile>& outputs) const {
  for (const LXFile& output : outputs) BROD_TRY(CheckOutput(output));
  return kSuccess;
}
