#pragma once

#include "host/file_system.h"

namespace headless {

// The file system's answers about names, which the file layer gives (`IFileSystem`). They need no
// session, so the host may ask them before it has one.

FileStatus StatusAt(const LXFile& file, NameLinks links);
/// As `IFileSystem::GetCanonicalPath`.
LXFile CanonicalPathOf(const LXFile& file);
/// As `IFileSystem::GetFolderWriteError`.
int FolderWriteErrorAt(const LXFile& folder);
/// As `IFileSystem::OpenFolderLock`.
std::unique_ptr<IFolderLock> OpenFolderLockAt(const LXFile& folder);

}  // namespace headless
