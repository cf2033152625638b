#pragma once

#include <map>
#include <optional>
#include <set>
#include <vector>

#include "headless/files/file_identity.h"
#include "headless/files/process_holds.h"
#include "host/error_code.h"

namespace headless {

/// The files that the run has read, which it may not replace or remove, and the outputs that it
/// has put in place, which no other output of the same piece of work may replace.
///
/// What the run made itself (drafts, work folders and what it wrote in them, outputs) is no input
/// even when the run reads it back.
class InputRecord {
 public:
  /// Counts the file that was opened as `name` among the inputs, unless the run made it.
  void NoteRead(const LXFile& name, FileIdentity identity);
  /// Counts a folder as read as a whole: nothing may be made in it or below it.
  void NoteReadWhole(const LXFile& folder);
  /// The run made or emptied this file, and so it is no input. A new file that has the identity
  /// of an input tells that the input is gone, as its identity was free to be given again.
  void NoteMade(FileIdentity identity);
  /// The file is an output that the run put in place under a name that someone else chose, where
  /// it took the place of `displaced`, if anything.
  void NotePutInPlace(FileIdentity identity, std::optional<FileIdentity> displaced = {});

  /// A piece of work (an export, a script method) begins or ends; they may nest. Each one's outputs
  /// are inputs to the rest of it.
  void BeginWork() { ++openWork_; }
  void EndWork();

  /// Lets `file` be replaced although it is an input, or takes that back.
  void PermitReplacing(const LXFile& file, bool permitted);
  /// Forgets every input and output: what follows is another run, as in a test that plays several.
  void Clear();

  /// `kSuccess` unless replacing or removing what `name` leads to (the name itself, and with
  /// `NameLinks::kFollow` also the file that it leads to) would lose an input or an output of this
  /// piece of work, but for `incoming`, the file that takes its place, putting back what such an
  /// output displaced. Then `kOutputIsInput`, with the refusal noted for the report.
  ErrorCode CheckReplacement(const LXFile& name, bool isScratch, NameLinks links,
                             std::optional<FileIdentity> incoming = {}) const;
  /// The same for a file that the process holds (`ProcessHolds`), such as its own executable or a
  /// library's configuration, unless the run made it: each one is an input of every run. Asks
  /// `holds` only when the name leads to a file that the record does not account for.
  ErrorCode CheckHeld(const LXFile& name, NameLinks links, ProcessHolds& holds) const;
  /// The same for a new entry at `name`: refused in or below a folder that is read whole.
  ErrorCode CheckCreation(const LXFile& name) const;

  /// The name under which each input was read first, folders read whole among them.
  std::vector<LXFile> Inputs() const;

 private:
  std::optional<LXFile> InputAt(const std::optional<FileIdentity>& identity) const;
  bool IsOutput(const std::optional<FileIdentity>& identity,
                const std::optional<FileIdentity>& incoming) const;

  std::map<FileIdentity, LXFile> inputs_;
  std::map<FileIdentity, LXFile> wholeFolders_;
  std::set<FileIdentity> made_;
  /// Each output of the piece of work, with what it displaced.
  std::map<FileIdentity, std::optional<FileIdentity>> outputs_;
  std::set<FileIdentity> replaceable_;
  int openWork_ = 0;
};

}  // namespace headless
