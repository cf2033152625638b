#pragma once

#include <optional>

#include "api/packaging/overlay_asset_copier.h"

namespace brod {

/// Takes the files of overlays along when the host packages a document or a book, and warns of
/// those that are missing. A cancel or a failure is also left as the global error code. Unless the
/// packaging succeeds, all that this has added goes again.
class BrodLXPackageResponder final : public CResponder {
 public:
  static constexpr ImplementationID kID{0x21914};

  using CResponder::CResponder;

  ErrorCode Respond(const Signal& signal) override;

 private:
  enum class Subject { kDocument, kBook };

  ErrorCode BeginPackaging(const IDocument* document, const PackageDetails& details,
                           Subject subject);
  void EndPackaging(const LXFile& folder, ErrorCode result);
  ErrorCode TakeAssetsAlong(const IDocument& document, const PackageOptions& options,
                            Subject subject);

  /// That of the running packaging. The documents of a book share it, and so their copies.
  std::optional<OverlayAssetCopier> copier_;
};

inline constexpr ClassID kPackageResponderClass{0x219A2};

}  // namespace brod
