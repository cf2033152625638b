/*
 * Offers creating and opening ZIP packages as an interface of a host object, with no state of its
 * own.
 */
#pragma once

#include "host/package_library.h"

namespace headless {

/// The package library, over minizip.
class PackageAccess final : public CTWUnknown<zql::PackageAccess> {
 public:
  using CTWUnknown::CTWUnknown;
  using zql::PackageAccess::CreatePackage;

  // Null when the media type entry cannot be written.
  std::unique_ptr<zql::PackageWriter> CreatePackage(const LXFile& file, std::string_view mediaType,
                                                    const LXTime& modified) override;
  std::unique_ptr<zql::PackageReader> OpenPackage(const LXFile& file) override;
};

}  // namespace headless
