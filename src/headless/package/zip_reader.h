#pragma once

#include <minizip/unzip.h>

#include <map>
#include <vector>

#include "host/package_library.h"

namespace headless {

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

  struct Item {
    unz64_file_pos position{};
    std::uint64_t size = 0;
    /// Neither encrypted nor compressed by a method that packages do not use.
    bool readable = false;
  };

  explicit ZipReader(std::unique_ptr<ITWStream> stream);

  bool ReadDirectory();
  bool ReadDirectoryEntry();

  std::unique_ptr<ITWStream> stream_;
  unzFile zip_ = nullptr;
  std::map<WideString, Item, std::less<>> items_;
  /// The keys of `items_`, in the package's order.
  std::vector<WideView> paths_;
  bool itemOpen_ = false;
};

}  // namespace headless
