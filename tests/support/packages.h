#pragma once

// Packages as values, for tests that make them or look into them.

#include <string>
#include <utility>
#include <vector>

#include "host/package_library.h"

namespace test {

/// Paths and bytes, in the package's order and without "mimetype".
using PackageItems = std::vector<std::pair<std::string, std::string>>;

/// Both fail the test when the package library does.
LXFile WritePackage(const LXFile& file, const PackageItems& items,
                    zql::Compression method = zql::Compression::kDeflated);
/// Also reads an article in a folder, whose files come in the order of their names.
PackageItems ReadPackage(const LXFile& file);

std::vector<std::string> PathsOf(const PackageItems& items);
/// Fails the test when there is no such item.
std::string ItemOf(const PackageItems& items, std::string_view path);

/// Bytes that deflate can do nothing with, the same at every call.
std::string Noise(std::size_t size);

}  // namespace test
