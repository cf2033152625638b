/*
 * Decides by file identity, not by name, whether a change would lose something that the run has
 * read or put out. Reads and whole folders go into maps that NoteMade clears of whatever the run
 * made itself, and the checks look an entry up in them just before a change. Outputs count only
 * while a piece of work is open, so BeginWork has to come before NotePutInPlace for them to be
 * kept.
 */
#include "headless/files/input_record.h"

#include "host/error_utils.h"

namespace headless {

void InputRecord::NoteRead(const LXFile& name, FileIdentity identity) {
  // emplace keeps the first name when the same file is read again under another.
  if (!made_.contains(identity)) inputs_.emplace(identity, name);
}

void InputRecord::NoteMade(FileIdentity identity) {
  made_.insert(identity);
  inputs_.erase(identity);
  wholeFolders_.erase(identity);
}

void InputRecord::NoteReadWhole(const LXFile& folder) {
  const auto identity = IdentityAt(folder, NameLinks::kFollow);
  if (identity && !made_.contains(*identity)) wholeFolders_.emplace(*identity, folder);
}

void InputRecord::NotePutInPlace(FileIdentity identity, std::optional<FileIdentity> displaced) {
  NoteMade(identity);
  if (openWork_ > 0) outputs_.emplace(identity, displaced);
}

void InputRecord::EndWork() {
  // Only the outermost end clears: with two pieces open, the inner end leaves 1 and the outputs
  // stay protected.
  if (--openWork_ == 0) outputs_.clear();
}

ErrorCode InputRecord::CheckReplacement(const LXFile& name, bool isScratch, NameLinks links,
                                        std::optional<FileIdentity> incoming) const {
  // The name itself is asked first, then what it leads to, so that a link and its target are both
  // protected. With kName both rounds ask the same.
  for (const NameLinks way : {NameLinks::kName, links}) {
    const auto identity = IdentityAt(name, way);
    if (identity && replaceable_.contains(*identity)) continue;
    std::optional<LXFile> lost = InputAt(identity);
    // Scratch excuses the loss of an output, but not that of an input.
    if (!lost && !isScratch && IsOutput(identity, incoming)) lost = name;
    if (lost) {
      ErrorUtils::NoteRefusal(kOutputIsInput, lost->Path());
      return kOutputIsInput;
    }
  }
  return kSuccess;
}

ErrorCode InputRecord::CheckHeld(const LXFile& name, NameLinks links, ProcessHolds& holds) const {
  for (const NameLinks way : {NameLinks::kName, links}) {
    const auto identity = IdentityAt(name, way);
    // What the run made or may replace is settled here, before `holds` is asked.
    if (!identity || made_.contains(*identity) || replaceable_.contains(*identity)) continue;
    if (holds.Holds(*identity)) {
      ErrorUtils::NoteRefusal(kOutputIsInput, name.Path());
      return kOutputIsInput;
    }
  }
  return kSuccess;
}

ErrorCode InputRecord::CheckCreation(const LXFile& name) const {
  if (wholeFolders_.empty()) return kSuccess;
  // The entry does not exist yet, so its folders are what can be asked.
  for (LXFile folder = name.Parent(); folder.HasPath(); folder = folder.Parent()) {
    // A parent that does not exist yet has no identity; the walk goes on to the folders above it.
    const auto found =
        wholeFolders_.find(IdentityAt(folder, NameLinks::kFollow).value_or(FileIdentity{}));
    if (found != wholeFolders_.end()) {
      ErrorUtils::NoteRefusal(kOutputIsInput, found->second.Path());
      return kOutputIsInput;
    }
    // Ends the walk at a folder that is its own parent, where it would otherwise never stop.
    if (folder == folder.Parent()) break;
  }
  return kSuccess;
}

std::vector<LXFile> InputRecord::Inputs() const {
  std::vector<LXFile> inputs;
  for (const auto& [identity, name] : inputs_) inputs.push_back(name);
  for (const auto& [identity, name] : wholeFolders_) inputs.push_back(name);
  return inputs;
}

std::optional<LXFile> InputRecord::InputAt(const std::optional<FileIdentity>& identity) const {
  if (!identity) return std::nullopt;
  for (const auto* inputs : {&inputs_, &wholeFolders_}) {
    if (const auto found = inputs->find(*identity); found != inputs->end()) return found->second;
  }
  return std::nullopt;
}

bool InputRecord::IsOutput(const std::optional<FileIdentity>& identity,
                           const std::optional<FileIdentity>& incoming) const {
  if (!identity) return false;
  const auto found = outputs_.find(*identity);
  // Putting back what the output took the place of undoes it, as a failed pair does.
  return found != outputs_.end() && !(incoming && found->second == incoming);
}

void InputRecord::PermitReplacing(const LXFile& file, bool permitted) {
  const auto identity = IdentityAt(file, NameLinks::kFollow);
  if (!identity) return;
  if (permitted) {
    replaceable_.insert(*identity);
  } else {
    replaceable_.erase(*identity);
  }
}

void InputRecord::Clear() {
  inputs_.clear();
  wholeFolders_.clear();
  made_.clear();
  outputs_.clear();
}

}  // namespace headless
