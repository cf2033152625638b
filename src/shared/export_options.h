#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "host/error_code.h"
#include "shared/orientation.h"
#include "shared/typed_dictionary.h"
#include "shared/versions.h"

namespace brod {

enum class AssetFormat : std::uint32_t { kPng = 0, kJpeg = 1, kAuto = 2, kPdf = 3, kHtml = 4 };

/// A level from 0 to 8, of which five have names.
enum class JpegQuality : std::uint32_t {
  kMinimum = 0,
  kLow = 1,
  kMedium = 3,
  kHigh = 6,
  kMaximum = 8,
};

/// The orientations in which the article is one long page.
enum class SmoothScrolling : std::uint32_t { kNone = 0, kPortrait = 1, kLandscape = 2, kBoth = 3 };

constexpr bool ScrollsSmoothly(SmoothScrolling setting, Orientation orientation) {
  return setting == SmoothScrolling::kBoth ||
         setting == (orientation == Orientation::kPortrait ? SmoothScrolling::kPortrait
                                                           : SmoothScrolling::kLandscape);
}

/// How an HTML article stores its pictures, and shapes that HTML cannot draw.
enum class RasterFormat : std::uint32_t { kGif = 0, kPng = 1, kJpeg = 2, kAuto = 3 };
enum class VectorFallbackPolicy : std::uint32_t { kSvg = 0, kRaster = 1, kSvgAndRaster = 2 };

/// In pixels per inch: one pixel for each point.
inline constexpr std::uint32_t kScreenResolution = 72;
inline constexpr std::uint32_t kDefaultPdfResolution = 108;

/// The options of the facade's older export call. Each field is named after its dictionary key.
struct ArticleExportBaseOptions {
  std::uint32_t WideDimension = 1024;
  std::uint32_t NarrowDimension = 768;
  brod::AssetFormat AssetFormat = brod::AssetFormat::kAuto;
  JpegQuality JPEGQuality = JpegQuality::kHigh;
  LXFile TOCImageFile;
  /// The last place in which the assets of placeholder files are looked for.
  LXFile FPOAssetsDirectory;
  brod::SmoothScrolling SmoothScrolling = brod::SmoothScrolling::kNone;
  /// The article's identifier.
  WideString ContentStackID;
  bool IsFlattened = false;
  bool AlwaysDisplayOverlays = false;
  /// The indexes of the spreads to export; empty for all.
  std::vector<std::int32_t> Spreads;
  LXFile LocationForGeneratedAssets;
};

/// Everything that steers one article export. `ArticleExportOptions{base}` adds the defaults.
struct ArticleExportOptions : ArticleExportBaseOptions {
  std::uint32_t RasterResolution = kScreenResolution;
  bool HonorPageItemImageSettings = true;
  RasterFormat RasterFormatForLoom = RasterFormat::kAuto;
  brod::VectorFallbackPolicy VectorFallbackPolicy = brod::VectorFallbackPolicy::kRaster;
  WideString PortraitLayout;
  WideString LandscapeLayout;
  std::vector<WideString> AlternateLayouts;
  /// A second package, for the overlays' files.
  LXFile OverlayResourceFile;
  LXFile OutputPlistFile;
  bool ShowProgressBar = false;
  bool OutputToDirectory = false;
  /// The oldest viewer that must show the article.
  VersionTriple TargetViewerVersion = kNewestViewerVersion;
  bool skipPageSizeCheck = false;
  std::uint32_t ResolutionForPDFImages = kDefaultPdfResolution;
  std::uint32_t ResolutionForPDFOverlayImages = kDefaultPdfResolution;
  bool IncludeAlternateOverlayAssets = true;

  const WideString& Layout(Orientation orientation) const {
    return orientation == Orientation::kPortrait ? PortraitLayout : LandscapeLayout;
  }
};

/// The rules by which an options dictionary is read.
struct SettingsRules {
  /// The dimensions and "ContentStackID" may be absent.
  bool relaxed = false;
  /// For one document, not a pair: the dimensions are width and height, and the viewer is one of
  /// those for articles.
  bool singleDocument = false;
};

/// Resets `options` and reads `dictionary` into them. The first bad value ends the reading.
ErrorCode ReadExportSettings(ArticleExportOptions& options, const ObjectPtr& dictionary,
                             SettingsRules rules);

/// The nearest viewer that shows an article made from one document, or from a pair.
VersionTriple ClampViewerVersion(const VersionTriple& viewer, bool singleDocument);

/// Whether `file` is an image that can stand in a table of contents: else `kInvalidTocImageErr`.
ErrorCode CheckTocImage(const LXFile& file);

// Letter case does not matter in these words. An unknown JPEG quality is `kInvalidJpegQualityErr`,
// an unknown smooth-scrolling word `kInvalidSmoothScrollingErr`, any other `kInvalidArgumentErr`.

std::optional<AssetFormat> ParseAssetFormatWord(WideView word);
std::optional<JpegQuality> ParseJpegQualityWord(WideView word);
std::optional<SmoothScrolling> ParseSmoothScrollingWord(WideView word);
std::optional<RasterFormat> ParseRasterFormatWord(WideView word);
std::optional<VectorFallbackPolicy> ParseVectorFallbackPolicy(WideView word);

/// "png", "jpeg", "auto", "pdf" or "unknown".
std::string_view ImageFormatName(AssetFormat format);

}  // namespace brod
