#pragma once

#include <map>
#include <vector>

#include "host/package_library.h"
#include "host/zip_directory.h"

namespace headless {

/// Reads what any ZIP writer makes, ZIP64 records included. The directory is read here, because
/// minizip 1.1 takes no size or offset from a ZIP64 extra field of the central directory; the data
/// is inflated by zlib, and each item's CRC is checked as its last byte is read.
class ZipReader final : public zql::PackageReader {
 public:
  /// Null unless the whole directory can be read and names no item twice.
  static std::unique_ptr<ZipReader> Open(std::unique_ptr<ITWStream> stream);
  ~ZipReader() override;

  bool HasItem(WideView path) const override { return items_.contains(path); }
  std::unique_ptr<ITWStream> OpenItem(WideView path) override;
  bool WalkItems(zql::PackageAccess::ItemCallback& callback) override;

 private:
  class ItemStream;

  explicit ZipReader(std::unique_ptr<ITWStream> stream) : stream_(std::move(stream)) {}

  std::unique_ptr<ITWStream> stream_;
  std::map<WideString, ZipDirectoryEntry, std::less<>> items_;
  /// The keys of `items_`, in the package's order.
  std::vector<WideView> paths_;
  bool itemOpen_ = false;
};

}  // namespace headless
