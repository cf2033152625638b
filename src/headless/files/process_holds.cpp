#include "headless/files/process_holds.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <charconv>
#include <map>
#include <mutex>
#include <string>

namespace headless {
namespace {

/// What the libraries said that they read, and the identity of each name of a mapped or read file
/// as it was first seen: a mapping holds that file, whatever takes its name later.
struct Registry {
  std::mutex lock;
  std::vector<std::function<std::vector<LXFile>()>> readers;
  std::map<std::string, std::optional<FileIdentity>, std::less<>> names;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

std::optional<FileIdentity> RegularAt(const char* path) {
  struct stat status {};
  if (stat(path, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return FileIdentity::Of(status);
}

/// The caller holds the registry's lock.
void AddName(Registry& registry, std::string_view name, std::set<FileIdentity>& held) {
  auto found = registry.names.find(name);
  if (found == registry.names.end()) {
    std::string path(name);
    const auto identity = RegularAt(path.c_str());
    found = registry.names.emplace(std::move(path), identity).first;
  }
  if (found->second) held.insert(*found->second);
}

/// In large reads: the kernel makes the text anew for each one.
std::string ReadWhole(const char* path) {
  constexpr std::size_t kChunk = std::size_t{64} << 10;
  std::string text;
  const int handle = open(path, O_RDONLY | O_CLOEXEC);
  if (handle < 0) return text;
  for (;;) {
    const std::size_t size = text.size();
    text.resize(size + kChunk);
    const ssize_t got = read(handle, text.data() + size, kChunk);
    text.resize(size + (got > 0 ? static_cast<std::size_t>(got) : 0));
    if (got <= 0) break;
  }
  close(handle);
  return text;
}

/// The field of `line` that starts at `at`, and moves `at` past it and the blanks after it.
std::string_view NextField(std::string_view line, std::size_t& at) {
  const std::size_t end = std::min(line.find(' ', at), line.size());
  const std::string_view field = line.substr(at, end - at);
  at = std::min(line.find_first_not_of(' ', end), line.size());
  return field;
}

template <class T>
T Number(std::string_view text, int base) {
  T value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value, base);
  return value;
}

/// Each mapping names its file's device and inode, and the name that it was mapped by. Both are
/// taken: on a layered file system the two may tell different identities.
void AddMapped(Registry& registry, std::set<FileIdentity>* held, std::vector<LXFile>* names) {
  constexpr int kHex = 16;
  constexpr int kDecimal = 10;
  const std::string maps = ReadWhole("/proc/self/maps");
  for (std::size_t start = 0; start < maps.size();) {
    const std::size_t end = std::min(maps.find('\n', start), maps.size());
    const std::string_view line(maps.data() + start, end - start);
    start = end + 1;
    // start-end perms offset major:minor inode name
    std::size_t at = 0;
    for (int skipped = 0; skipped < 3; ++skipped) NextField(line, at);
    const std::string_view device = NextField(line, at);
    const auto inode = Number<std::uint64_t>(NextField(line, at), kDecimal);
    const std::string_view name = line.substr(at);
    const std::size_t colon = device.find(':');
    if (inode == 0 || colon == std::string_view::npos || !name.starts_with('/') ||
        name.ends_with(" (deleted)")) {
      continue;
    }
    if (names) names->push_back(LXFile::FromNative(std::string(name)));
    if (!held) continue;
    held->insert({makedev(Number<unsigned>(device.substr(0, colon), kHex),
                          Number<unsigned>(device.substr(colon + 1), kHex)),
                  inode});
    AddName(registry, name, *held);
  }
}

void AddOpen(std::set<FileIdentity>& held) {
  DIR* folder = opendir("/proc/self/fd");
  if (!folder) return;
  const std::string prefix = "/proc/self/fd/";
  while (const dirent* entry = readdir(folder)) {
    const std::string_view name = entry->d_name;
    if (name.starts_with('.')) continue;
    if (const auto identity = RegularAt((prefix + entry->d_name).c_str())) held.insert(*identity);
  }
  closedir(folder);
}

/// The caller holds the registry's lock.
std::vector<LXFile> ReadByLibraries(Registry& registry) {
  std::vector<LXFile> files;
  for (const auto& list : registry.readers) {
    for (LXFile& file : list()) {
      if (file.IsLocatable()) files.push_back(std::move(file));
    }
  }
  return files;
}

std::set<FileIdentity> HeldNow() {
  Registry& registry = TheRegistry();
  const std::lock_guard locked(registry.lock);
  std::set<FileIdentity> held;
  AddMapped(registry, &held, nullptr);
  AddOpen(held);
  for (const LXFile& file : ReadByLibraries(registry)) AddName(registry, file.Native(), held);
  return held;
}

}  // namespace

void ProcessHolds::AddReader(std::function<std::vector<LXFile>()> list) {
  Registry& registry = TheRegistry();
  const std::lock_guard locked(registry.lock);
  registry.readers.push_back(std::move(list));
}

std::vector<LXFile> ProcessHolds::MappedOrRead() {
  Registry& registry = TheRegistry();
  const std::lock_guard locked(registry.lock);
  std::vector<LXFile> files = ReadByLibraries(registry);
  AddMapped(registry, nullptr, &files);
  return files;
}

bool ProcessHolds::Holds(FileIdentity identity) {
  if (!held_) held_ = HeldNow();
  return held_->contains(identity);
}

}  // namespace headless
