#include "html/exporter_options.h"

#include <boost/uuid/detail/sha1.hpp>

#include <climits>

namespace brod {
namespace {

// Marks an option that is listed without a value, which is distinct from one set to 0.
constexpr std::nullopt_t kEmpty = std::nullopt;

// The numbering has gaps: 7, 9, 13, 15 and 44 are not listed.
constexpr NumberedHtmlOption kFixedOptions[] = {
    {1, 1},       {2, 1},       {3, 0},       {4, 0},       {5, 0},  {6, 1},
    {8, 0},       {10, 0},      {11, 1},      {12, 1},      {14, 5}, {16, 1},
    {17, 1},      {18, 0},      {19, 0},      {20, 0},      {21, 0}, {22, kEmpty},
    {23, kEmpty}, {24, 1},      {25, 0},      {26, 0},      {27, 0}, {28, 0},
    {29, 1},      {30, 0},      {31, kEmpty}, {32, kEmpty}, {33, 0}, {34, kEmpty},
    {35, kEmpty}, {36, 0},      {37, kEmpty}, {38, 0},      {39, 0}, {40, kEmpty},
    {41, kEmpty}, {42, kEmpty}, {43, 0},      {45, 0},      {46, 1},
};

HtmlImageFormat ImageFormatFor(RasterFormat format) {
  switch (format) {
    case RasterFormat::kGif:
      return HtmlImageFormat::kGif;
    case RasterFormat::kPng:
      return HtmlImageFormat::kPng;
    case RasterFormat::kJpeg:
      return HtmlImageFormat::kJpeg;
    default:
      return HtmlImageFormat::kAuto;
  }
}

// The scales are shifted against each other, so equal names do not match: kLow becomes kMedium,
// and whatever lies above kMedium becomes kMaximum.
HtmlImageQuality ImageQualityFor(JpegQuality quality) {
  switch (quality) {
    case JpegQuality::kMinimum:
      return HtmlImageQuality::kLow;
    case JpegQuality::kLow:
      return HtmlImageQuality::kMedium;
    case JpegQuality::kMedium:
      return HtmlImageQuality::kHigh;
    default:
      return HtmlImageQuality::kMaximum;
  }
}

HtmlVectorFallback VectorFallbackFor(VectorFallbackPolicy policy) {
  switch (policy) {
    case VectorFallbackPolicy::kSvg:
      return HtmlVectorFallback::kSvg;
    case VectorFallbackPolicy::kSvgAndRaster:
      return HtmlVectorFallback::kSvgAndRaster;
    default:
      return HtmlVectorFallback::kRaster;
  }
}

}  // namespace

HtmlExportOptions MakeExporterOptions(const ArticleExportOptions& options,
                                      const ArticleExportResult& switches, WideView articleName) {
  return {.rasterResolution = options.RasterResolution,
          .rasterFormat = ImageFormatFor(options.RasterFormatForLoom),
          .imageQuality = ImageQualityFor(options.JPEGQuality),
          .ignoreItemImageSettings = !options.HonorPageItemImageSettings,
          .vectorFallback = VectorFallbackFor(options.VectorFallbackPolicy),
          .numbered = kFixedOptions,
          .embedFonts = switches.EmbedFonts,
          .subsetFonts = switches.SubsetFonts,
          .obfuscateFonts = switches.ObfuscateFonts,
          .fontKey = switches.ObfuscateFonts ? ComputeFontObfuscationKey(articleName) : "",
          .globalFonts = switches.GlobalFonts};
}

std::string ComputeFontObfuscationKey(WideView articleName) {
  WideString name(articleName);
  // "My Article" and "MyArticle" therefore share one key, while a change of letter case gives
  // another.
  std::erase_if(name, IsWhiteSpace);
  const std::string bytes = ToUtf8(name);

  boost::uuids::detail::sha1 hash;
  hash.process_bytes(bytes.data(), bytes.size());
  boost::uuids::detail::sha1::digest_type digest;
  hash.get_digest(digest);

  std::string key;
  for (const auto word : digest) {
    // Takes the highest byte first, whatever the machine's byte order: 0x01020304 adds 01, 02, 03,
    // 04. The key may contain zero bytes, so its length must come from the string and not from a
    // terminator.
    for (std::size_t byte = sizeof word; byte-- > 0;) {
      key += static_cast<char>(word >> (byte * CHAR_BIT));
    }
  }
  return key;
}

}  // namespace brod
