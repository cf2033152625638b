#include "headless/files/process_holds.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace headless {
namespace {

struct Readers {
  std::mutex lock;
  std::vector<std::function<std::vector<LXFile>()>> lists;
};

Readers& TheReaders() {
  static Readers readers;
  return readers;
}

void AddIfRegular(const char* path, std::set<FileIdentity>& held) {
  struct stat status {};
  if (stat(path, &status) == 0 && S_ISREG(status.st_mode)) held.insert(FileIdentity::Of(status));
}

/// Each mapping names its file's device and inode, and the name that it was mapped by. Both are
/// taken: on a layered file system the two may tell different identities, and the name may be gone.
void ReadMaps(std::set<FileIdentity>& held, std::set<std::string>& names) {
  std::FILE* maps = std::fopen("/proc/self/maps", "re");
  if (!maps) return;
  char* line = nullptr;
  std::size_t capacity = 0;
  constexpr int kHex = 16;
  constexpr int kDecimal = 10;
  while (getline(&line, &capacity, maps) > 0) {
    // start-end perms offset major:minor inode name
    char* field = line;
    for (int skipped = 0; skipped < 3 && field; ++skipped) {
      field = std::strchr(field, ' ');
      if (field) ++field;
    }
    if (!field) continue;
    char* end = nullptr;
    const unsigned long major = std::strtoul(field, &end, kHex);
    if (*end != ':') continue;
    const unsigned long minor = std::strtoul(end + 1, &end, kHex);
    const std::uint64_t inode = std::strtoull(end, &end, kDecimal);
    if (inode == 0) continue;
    held.insert({makedev(major, minor), inode});
    while (*end == ' ') ++end;
    std::string name(end);
    if (!name.empty() && name.back() == '\n') name.pop_back();
    if (name.starts_with('/') && !name.ends_with(" (deleted)")) names.insert(std::move(name));
  }
  std::free(line);
  std::fclose(maps);
}

/// What the libraries report, in the order of their readers.
std::vector<LXFile> ReadByLibraries() {
  Readers& readers = TheReaders();
  const std::lock_guard locked(readers.lock);
  std::vector<LXFile> files;
  for (const auto& list : readers.lists) {
    for (LXFile& file : list()) {
      if (file.IsLocatable()) files.push_back(std::move(file));
    }
  }
  return files;
}

void AddOpen(const HeldEntries& own, std::set<FileIdentity>& held) {
  DIR* folder = opendir("/proc/self/fd");
  if (!folder) return;
  const std::string prefix = "/proc/self/fd/";
  while (const dirent* entry = readdir(folder)) {
    if (entry->d_name[0] == '.' || own.HoldsDescriptor(std::atoi(entry->d_name))) continue;
    AddIfRegular((prefix + entry->d_name).c_str(), held);
  }
  closedir(folder);
}

std::set<FileIdentity> HeldNow(const HeldEntries& own) {
  std::set<FileIdentity> held;
  std::set<std::string> names;
  ReadMaps(held, names);
  for (const std::string& name : names) AddIfRegular(name.c_str(), held);
  AddOpen(own, held);
  for (const LXFile& file : ReadByLibraries()) AddIfRegular(file.Native().c_str(), held);
  return held;
}

}  // namespace

void ProcessHolds::AddReader(std::function<std::vector<LXFile>()> list) {
  Readers& readers = TheReaders();
  const std::lock_guard locked(readers.lock);
  readers.lists.push_back(std::move(list));
}

std::vector<LXFile> ProcessHolds::MappedOrRead() {
  std::set<FileIdentity> identities;
  std::set<std::string> names;
  ReadMaps(identities, names);
  std::vector<LXFile> files = ReadByLibraries();
  for (const std::string& name : names) files.push_back(LXFile::FromNative(name));
  return files;
}

bool ProcessHolds::Holds(FileIdentity identity) {
  if (!held_) held_ = HeldNow(own_);
  return held_->contains(identity);
}

}  // namespace headless
