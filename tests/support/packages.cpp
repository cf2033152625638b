/*
 * Writes and reads packages as plain lists of path and bytes, so tests can compare contents
 * without handling archives. Reading accepts a folder as well as a package file and gives the same
 * kind of list for both. Failures are recorded as test failures, with an empty result where there
 * is nothing to return.
 */
#include "support/packages.h"

#include <gtest/gtest.h>

#include <random>

#include "headless/files/file_system.h"
#include "host/file_system.h"
#include "shared/zip_utilities.h"

namespace test {
namespace {

struct ItemCollector final : zql::PackageAccess::ItemCallback {
  explicit ItemCollector(zql::PackageReader& reader) : package(reader) {}

  bool OnItem(WideView path) override {
    const auto stream = package.OpenItem(path);
    const auto bytes = stream ? ReadRest(*stream, std::string::npos) : std::nullopt;
    // The media type item is read but left out of the list. An item that cannot be read makes the
    // method return false.
    if (bytes && path != zql::kMediaTypeItem) items.emplace_back(ToUtf8(path), *bytes);
    return bytes.has_value();
  }

  zql::PackageReader& package;
  PackageItems items;
};

PackageItems ReadFolder(const LXFile& folder) {
  PackageItems items;
  const std::vector<LXFile> entries = host::ListRecursively(folder).value();
  for (const LXFile& entry : entries) {
    if (entry.IsFolder()) continue;
    // The paths are relative to the folder, so "out.article/a/b.png" is listed as "a/b.png", like
    // an item's path in a package.
    items.emplace_back(brod::RelativePathUnder(folder, entry).value().Native(),
                       host::ReadFile(entry, std::string::npos).value());
  }
  return items;
}

}  // namespace

LXFile WritePackage(const LXFile& file, const PackageItems& items, zql::Compression method) {
  EXPECT_TRUE(host::Files().CreateFolder(file.Parent()));
  const auto package = host::Packages().CreatePackage(file, brod::kPackageMediaType);
  for (const auto& [path, bytes] : items) {
    // A package that could not be created gives a null entry here, so each item fails its
    // expectation by name and nothing is called on null.
    const auto entry = package ? package->AddEntry(FromUtf8(path), {.method = method}) : nullptr;
    EXPECT_TRUE(entry && entry->Write(bytes) && entry->Close()) << path;
  }
  EXPECT_TRUE(package && package->Commit()) << file.Native();
  return file;
}

PackageItems ReadPackage(const LXFile& file) {
  // The object lives until the function returns, so it spans the reading of both forms.
  const headless::FileSystem::OutsideLook look(host::Service<headless::FileSystem>());
  if (file.IsFolder()) return ReadFolder(file);
  const auto package = host::Packages().OpenPackage(file);
  if (!package) {
    ADD_FAILURE() << "cannot open " << file.Native();
    return {};
  }
  ItemCollector collector(*package);
  EXPECT_TRUE(package->WalkItems(collector)) << file.Native() << " is damaged";
  return std::move(collector.items);
}

std::vector<std::string> PathsOf(const PackageItems& items) {
  std::vector<std::string> paths;
  for (const auto& item : items) paths.push_back(item.first);
  return paths;
}

std::string ItemOf(const PackageItems& items, std::string_view path) {
  // The first match wins if a path occurs twice.
  for (const auto& [candidate, bytes] : items) {
    if (candidate == path) return bytes;
  }
  ADD_FAILURE() << "the package has no " << path;
  return {};
}

std::string Noise(std::size_t size) {
  // The generator starts from its fixed default seed, so equal sizes give equal bytes, and a
  // shorter result is the beginning of a longer one. Such bytes hardly compress.
  std::mt19937 random;
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

}  // namespace test
