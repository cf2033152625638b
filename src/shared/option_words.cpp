// The words for the values of export_options.h.

#include "shared/export_options.h"
#include "shared/word_table.h"

namespace brod {
namespace {

constexpr Word<AssetFormat> kAssetFormatWords[] = {
    {u"png", AssetFormat::kPng},   {u"jpg", AssetFormat::kJpeg}, {u"jpeg", AssetFormat::kJpeg},
    {u"auto", AssetFormat::kAuto}, {u"pdf", AssetFormat::kPdf},  {u"loom", AssetFormat::kHtml},
};

constexpr Word<JpegQuality> kQualityWords[] = {
    {u"maximum", JpegQuality::kMaximum}, {u"max", JpegQuality::kMaximum},
    {u"high", JpegQuality::kHigh},       {u"medium", JpegQuality::kMedium},
    {u"med", JpegQuality::kMedium},      {u"low", JpegQuality::kLow},
    {u"minimum", JpegQuality::kMinimum}, {u"min", JpegQuality::kMinimum},
};

constexpr Word<SmoothScrolling> kSmoothScrollingWords[] = {
    {u"none", SmoothScrolling::kNone},
    {u"nosmoothscrolling", SmoothScrolling::kNone},
    {u"never", SmoothScrolling::kNone},
    {u"horizontal", SmoothScrolling::kLandscape},
    {u"horizontalsmoothscrolling", SmoothScrolling::kLandscape},
    {u"landscape", SmoothScrolling::kLandscape},
    {u"vertical", SmoothScrolling::kPortrait},
    {u"verticalsmoothscrolling", SmoothScrolling::kPortrait},
    {u"portrait", SmoothScrolling::kPortrait},
    {u"verticalandhorizontal", SmoothScrolling::kBoth},
    {u"horizontalandvertical", SmoothScrolling::kBoth},
    {u"horizontalandverticalsmoothscrolling", SmoothScrolling::kBoth},
    {u"verticalandhorizontalsmoothscrolling", SmoothScrolling::kBoth},
    {u"always", SmoothScrolling::kBoth},
};

constexpr Word<RasterFormat> kRasterFormatWords[] = {
    {u"gif", RasterFormat::kGif},   {u"png", RasterFormat::kPng},   {u"jpg", RasterFormat::kJpeg},
    {u"jpeg", RasterFormat::kJpeg}, {u"auto", RasterFormat::kAuto},
};

constexpr Word<VectorFallbackPolicy> kVectorFallbackWords[] = {
    {u"svg", VectorFallbackPolicy::kSvg},
    {u"raster", VectorFallbackPolicy::kRaster},
    {u"svg+raster", VectorFallbackPolicy::kSvgAndRaster},
};

}  // namespace

std::optional<AssetFormat> ParseAssetFormatWord(WideView word) {
  return FindValue(kAssetFormatWords, ToLower(word));
}

std::optional<JpegQuality> ParseJpegQualityWord(WideView word) {
  return FindValue(kQualityWords, ToLower(word));
}

std::optional<SmoothScrolling> ParseSmoothScrollingWord(WideView word) {
  return FindValue(kSmoothScrollingWords, ToLower(word));
}

std::optional<RasterFormat> ParseRasterFormatWord(WideView word) {
  return FindValue(kRasterFormatWords, ToLower(word));
}

std::optional<VectorFallbackPolicy> ParseVectorFallbackPolicy(WideView word) {
  return FindValue(kVectorFallbackWords, ToLower(word));
}

std::string_view ImageFormatName(AssetFormat format) {
  switch (format) {
    case AssetFormat::kPng:
      return "png";
    case AssetFormat::kJpeg:
      return "jpeg";
    case AssetFormat::kAuto:
      return "auto";
    case AssetFormat::kPdf:
      return "pdf";
    default:
      return "unknown";
  }
}

}  // namespace brod
