/*
 * Finds the application, settings and temporary folders from the running executable and the
 * environment, with a fallback where a variable gives nothing.
 */
#include "headless/files/standard_folders.h"

#include <cstdlib>
#include <filesystem>

#include "headless/files/file_status.h"

namespace headless {
namespace {

// A variable that is set but empty counts as unset, and a relative value is taken from the working
// folder.
std::optional<LXFile> FolderFromVariable(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return std::nullopt;
  return MakeAbsolute(value);
}

LXFile SettingsFolder() {
  if (const auto folder = FolderFromVariable("XDG_CONFIG_HOME")) return *folder;
  const auto home = FolderFromVariable("HOME");
  // With neither variable the settings folder is an empty `LXFile`.
  return home ? *home / u".config" : LXFile();
}

}  // namespace

StandardFolders StandardFolders::FromEnvironment() {
  return {.application = ExecutableFolder(),
          .settings = SettingsFolder(),
          .temporary = FolderFromVariable("TMPDIR").value_or(LXFile(u"/tmp"))};
}

// Asked before the session exists.
LXFile ExecutableFolder() { return CanonicalPathOf(LXFile(u"/proc/self/exe")).Parent(); }

LXFile MakeAbsolute(const std::string& path) {
  std::error_code ignored;
  return LXFile::FromNative(std::filesystem::absolute(path, ignored).native());
}

}  // namespace headless
