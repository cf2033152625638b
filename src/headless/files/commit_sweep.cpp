/*
 * Goes through a recorded commit twice: first it moves the drafts still waiting onto their
 * targets, then it unlinks the second names of earlier files. Both passes compare what a name
 * holds now with the identity on record, and leave it alone when they differ.
 */
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <tuple>

#include "headless/files/journal_format.h"

// How a run finishes the commit of an ended run that a kill left open (see `Journal`).

namespace headless {
namespace {

// Uses lstat, so a dangling link counts as something there. An error other than ENOENT also gives
// false, and the move is skipped.
bool LeadsNowhere(const std::string& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) != 0 && errno == ENOENT;
}

}  // namespace

// A birth time of 0 matches any other; otherwise it tells a reused inode apart, as 400 against 500
// does.
bool IsAsMade(const EntryIdentity& now, const EntryIdentity& made) {
  return std::tie(now.kind, now.device, now.inode) ==
             std::tie(made.kind, made.device, made.inode) &&
         (now.born == 0 || made.born == 0 || now.born == made.born);
}

void FinishCommit(const CommitRecord& commit,
                  const std::function<bool(const std::string&)>& mayRemove) {
  for (const CommitMove& move : commit) {
    const EntryIdentity& made = move.draft.identity;
    const auto draft = EntryAt(move.draft.path, made.kind);
    // A draft that already moved is gone from its name, so it is skipped here.
    if (!draft || !IsAsMade(*draft, made)) continue;
    const auto now = EntryAt(move.target, made.kind);
    const bool asBefore =
        move.earlier ? now && IsAsMade(*now, move.earlier->identity) : LeadsNowhere(move.target);
    if (!asBefore || (now && !mayRemove(move.target))) continue;
    const unsigned flags = made.kind == OwnKind::kFolder ? RENAME_NOREPLACE : 0;
    renameat2(AT_FDCWD, move.draft.path.c_str(), AT_FDCWD, move.target.c_str(), flags);
  }
  for (const CommitMove& move : commit) {
    if (!move.earlier || move.earlier->path.empty()) continue;
    const std::string& second = move.earlier->path;
    const auto now = EntryAt(second, OwnKind::kFile);
    const auto placed = EntryAt(move.target, move.draft.identity.kind);
    struct stat status {};
    // An earlier file whose place someone else has taken since keeps its second name.
    const bool replaced = placed && IsAsMade(*placed, move.draft.identity);
    // With a link count of 2, the file outlives the unlink; with 1, this name may be its last.
    const bool hasOther = lstat(second.c_str(), &status) == 0 && status.st_nlink > 1;
    if (now && IsAsMade(*now, move.earlier->identity) && (replaced || hasOther) &&
        mayRemove(second)) {
      unlink(second.c_str());
    }
  }
}

}  // namespace headless
