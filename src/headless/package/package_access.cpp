/*
 * Creates and opens packages by way of the ZIP writer and reader. A new package is returned with
 * its media type already written as the first entry, and both calls answer null on failure.
 */
#include "headless/package/package_access.h"

#include "headless/package/zip_reader.h"
#include "headless/package/zip_writer.h"
#include "host/file_system.h"

namespace headless {

std::unique_ptr<zql::PackageWriter> PackageAccess::CreatePackage(const LXFile& file,
                                                                 std::string_view mediaType,
                                                                 const LXTime& modified) {
  auto package = std::make_unique<ZipWriter>(file);
  // Stored and first, the media type stands at a fixed offset, where it identifies the file.
  const auto entry = package->AddEntry(zql::kMediaTypeItem,
                                       {.method = zql::Compression::kStored, .modified = modified});
  // The entry must be closed here, since the writer takes no other while one is open.
  if (!entry || !entry->Write(mediaType) || !entry->Close()) return nullptr;
  return package;
}

std::unique_ptr<zql::PackageReader> PackageAccess::OpenPackage(const LXFile& file) {
  auto stream = host::Files().OpenRead(file);
  // The reader owns the stream from here on.
  return stream ? ZipReader::Open(std::move(stream)) : nullptr;
}

}  // namespace headless
