/*
 * Creates missing folders from the outermost inwards and notes each, so that removal, going
 * backwards, reaches the inner ones first.
 */
#include "host/added_files.h"

#include <cerrno>

#include "host/error_utils.h"
#include "host/file_system.h"

bool AddedFiles::CreateFolder(const LXFile& folder) {
  if (folder.Exists() && !folder.IsFolder()) {
    ErrorUtils::NoteSystemReason(folder, ENOTDIR);
    return false;
  }
  if (folder.Exists() || !folder.IsLocatable()) return folder.IsFolder();
  if (!CreateFolder(folder.Parent())) return false;
  if (folder.Exists()) return folder.IsFolder();  // "new/.." comes about with its parent.
  if (!host::Files().CreateFolder(folder)) return false;
  // Reached only when this call made the folder; one that existed is not noted.
  Note(folder);
  return true;
}

void AddedFiles::Remove() {
  for (; !paths_.empty(); paths_.pop_back()) host::Files().Remove(paths_.back());
}
