#pragma once

#include <optional>

namespace brod {

/// What becomes of a page image that is taller than the article.
enum class TallImageHandling { kAllow = 0, kChop = 1, kTruncate = 2 };

/// The switches of "Bundler.config".
struct BundlerConfigurationFile {
  bool ReuseSlideAssets = true;
  bool IncludeRasterPreviewForPDFAssets = true;
  bool ShowXHTMLParseErrors = false;
  bool GenerateVersion16Manifest = false;
  bool GenerateWebviewScrollableContent = false;
  bool GenerateLegacySlideshow = false;
  std::optional<brod::TallImageHandling> TallImageHandling;

  /// Reads the file on the first call, and keeps what it says until `Forget`.
  static const BundlerConfigurationFile& Instance();
  /// For when the plug-in is unloaded.
  static void Forget();
};

}  // namespace brod
