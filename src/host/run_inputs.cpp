#include "host/run_inputs.h"

#include <optional>

#include "host/error_utils.h"
#include "host/file_system.h"

namespace {

/// Nothing for a name that leads to nothing.
std::optional<std::pair<std::uint64_t, std::uint64_t>> IdentityOf(const LXFile& file) {
  const FileStatus status = host::Files().GetStatus(file, NameLinks::kFollow);
  if (!status.Exists()) return std::nullopt;
  return std::pair(status.device, status.inode);
}

}  // namespace

RunInputs::RunInputs() {
  host::InputFiles().BeginWork();
  for (const LXFile& file : host::InputFiles().GetSessionInputs()) Add(file);
}

RunInputs::RunInputs(const RunInputs& other) : inputs_(other.inputs_) {
  host::InputFiles().BeginWork();
}

RunInputs::~RunInputs() { host::InputFiles().EndWork(); }

void RunInputs::Add(const LXFile& file, const LXFile& leftOut) {
  // A folder that is the output or lies in it is read all the same, and so is all that it holds.
  const bool leavesOut = leftOut.HasPath() && !file.IsWithin(leftOut);
  const auto isLeftOut = [&](const LXFile& entry) {
    return leavesOut && (entry.IsSameAs(leftOut) || entry.IsWithin(leftOut));
  };
  if (isLeftOut(file)) return;
  AddOne(file);
  if (!file.IsFolder()) return;
  // What cannot be read is no input: it cannot be lost.
  const ErrorUtils::QuestionScope question;
  for (const LXFile& entry : host::ListRecursively(file).value_or(std::vector<LXFile>())) {
    if (!isLeftOut(entry)) AddOne(entry);
  }
}

void RunInputs::AddOne(const LXFile& file) {
  if (const auto identity = IdentityOf(file)) inputs_.emplace(*identity, file);
}

ErrorCode RunInputs::CheckOutput(const LXFile& output) const {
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
