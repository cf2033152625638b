#pragma once

// Packages as values, for tests that make them or look into them.

#include <string>
#include <string_view>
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

/// A Python program that copies the ZIP file named first to the one named second, as a writer of a
/// large file would: with ZIP64 sizes and offsets for every entry, and a ZIP64 end record.
inline constexpr std::string_view kZip64Rewriter = R"(
import sys, zipfile
zipfile.ZIP64_LIMIT = zipfile.ZIP_FILECOUNT_LIMIT = 0
source = zipfile.ZipFile(sys.argv[1])
with zipfile.ZipFile(sys.argv[2], "w", zipfile.ZIP_DEFLATED) as target:
    for item in source.infolist():
        with target.open(item.filename, "w", force_zip64=True) as entry:
            entry.write(source.read(item))
)";

/// Bytes that deflate can do nothing with, the same at every call.
std::string Noise(std::size_t size);

}  // namespace test
