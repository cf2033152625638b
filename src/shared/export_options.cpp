/*
 * Fills an options struct from a typed dictionary and checks the values on the way.
 * `ReadExportSettings` sets the defaults, then a short-lived reader goes through the keys, so an
 * absent optional key keeps its default. Some steps build on earlier ones: the viewer version is
 * read and clamped first, and then decides whether the PDF keys count. After an error the options
 * stay partly filled, so a caller should not use them.
 */
#include "shared/export_options.h"

#include <algorithm>

#include "host/error_utils.h"
#include "host/file_system.h"
#include "host/wide_string.h"
#include "shared/error_codes.h"
#include "shared/image_files.h"

namespace brod {
namespace {

/// Reads the keys in a fixed order, which decides the error when several are bad.
class SettingsReader {
 public:
  SettingsReader(ArticleExportOptions& options, const ObjectPtr& dictionary, SettingsRules rules)
      : options_(options), dictionary_(dictionary), rules_(rules) {}

  ErrorCode Read() {
    BROD_TRY(ReadWord(u"AssetFormat", ParseAssetFormatWord, options_.AssetFormat));
    BROD_TRY(ReadDimensions());
    BROD_TRY(ReadWord(u"JPEGQuality", ParseJpegQualityWord, options_.JPEGQuality,
                      kInvalidJpegQualityErr));
    // The image is checked only when the key is there; without it the field stays empty and no
    // error arises.
    if (ReadValue(u"TOCImageFile", options_.TOCImageFile)) {
      BROD_TRY(CheckTocImage(options_.TOCImageFile));
    }
    ReadValue(u"FPOAssetsDirectory", options_.FPOAssetsDirectory);
    BROD_TRY(ReadWord(u"SmoothScrolling", ParseSmoothScrollingWord, options_.SmoothScrolling,
                      kInvalidSmoothScrollingErr));
    BROD_TRY(ReadSpreads());
    BROD_TRY(ReadContentStackID());
    ReadValue(u"LocationForGeneratedAssets", options_.LocationForGeneratedAssets);
    ReadValue(u"IsFlattened", options_.IsFlattened);
    ReadValue(u"AlwaysDisplayOverlays", options_.AlwaysDisplayOverlays);
    ReadValue(u"ShowProgressBar", options_.ShowProgressBar);
    ReadValue(u"OverlayResourceFile", options_.OverlayResourceFile);
    // Must come before the PDF settings, which depend on the clamped version.
    BROD_TRY(ReadViewerVersion());
    BROD_TRY(ReadPdfSettings());
    ReadValue(u"OutputPlistFile", options_.OutputPlistFile);
    ReadValue(u"OutputToDirectory", options_.OutputToDirectory);
    BROD_TRY(ReadLayouts());
    BROD_TRY(ReadResolution(u"RasterResolution", options_.RasterResolution));
    ReadValue(u"HonorPageItemImageSettings", options_.HonorPageItemImageSettings);
    BROD_TRY(ReadWord(u"RasterFormatForLoom", ParseRasterFormatWord, options_.RasterFormatForLoom));
    return ReadWord(u"VectorFallbackPolicy", ParseVectorFallbackPolicy,
                    options_.VectorFallbackPolicy);
  }

 private:
  template <class Field>
  bool ReadValue(WideView key, Field& field) const {
    return ReadDictValue(dictionary_, key, field);
  }

  // An absent word is a success and leaves the default from the reset. An unknown one leaves the
  // field alone and gives `unknown`.
  template <class Value>
  ErrorCode ReadWord(WideView key, std::optional<Value> (*parse)(WideView), Value& field,
                     ErrorCode unknown = kInvalidArgumentErr) const {
    const auto word = GetDictString(dictionary_, key);
    if (!word) return kSuccess;
    const auto value = parse(*word);
    if (!value) return unknown;
    field = *value;
    return kSuccess;
  }

  ErrorCode ReadResolution(WideView key, std::uint32_t& field) const {
    const auto resolution = GetDictInt(dictionary_, key);
    if (!resolution) return kSuccess;
    // Tested while still signed: -1 would turn into 4294967295 in the cast.
    if (*resolution < 1) return kInvalidArgumentErr;
    field = static_cast<std::uint32_t>(*resolution);
    return kSuccess;
  }

  bool ReadDimension(WideView key, WideView otherKey, std::uint32_t& field) const {
    std::int32_t pixels = 0;
    // The second key is asked only when the first gives nothing. With neither, relaxed rules keep
    // the default; a given value below 1 fails under those rules too.
    if (!ReadValue(key, pixels) && !ReadValue(otherKey, pixels)) return rules_.relaxed;
    if (pixels < 1) return false;
    field = static_cast<std::uint32_t>(pixels);
    return true;
  }

  ErrorCode ReadDimensions() {
    if (!ReadDimension(u"NarrowDimension", u"Width", options_.NarrowDimension)) {
      return rules_.singleDocument ? kInvalidWidthErr : kInvalidNarrowDimensionErr;
    }
    if (!ReadDimension(u"WideDimension", u"Height", options_.WideDimension)) {
      return rules_.singleDocument ? kInvalidHeightErr : kInvalidWideDimensionErr;
    }
    // A pair's sides may come in either order. A default takes part as well: "NarrowDimension"
    // 2000 alone, under relaxed rules, meets the default 1024 and ends as narrow 1024 and wide
    // 2000. For a single document, width and height stay as given.
    if (!rules_.singleDocument && options_.NarrowDimension > options_.WideDimension) {
      std::swap(options_.NarrowDimension, options_.WideDimension);
    }
    return kSuccess;
  }

  ErrorCode ReadSpreads() {
    if (const auto word = GetDictString(dictionary_, u"Spreads")) {
      // The word leaves the list empty, which stands for all spreads, as an absent key does. The
      // number 2 gives a list with just index 2.
      return EqualsIgnoringCase(*word, u"all") ? kSuccess : kInvalidSpreadsErr;
    }
    if (const auto index = GetDictInt(dictionary_, u"Spreads")) {
      if (*index < 0) return kInvalidSpreadsErr;
      options_.Spreads.push_back(*index);
    }
    return kSuccess;
  }

  ErrorCode ReadContentStackID() {
    const bool given = ReadValue(u"ContentStackID", options_.ContentStackID);
    // The article is named after the ID trimmed of white space, so a blank one names nothing.
    const bool valid = given ? !StripWhiteSpace(options_.ContentStackID).empty() : rules_.relaxed;
    return valid ? kSuccess : kInvalidContentStackIDErr;
  }

  ErrorCode ReadViewerVersion() {
    VersionTriple& viewer = options_.TargetViewerVersion;
    if (const auto text = GetDictString(dictionary_, u"TargetViewerVersion")) {
      viewer = ParseVersionTriple(*text);
      if (viewer == VersionTriple{}) return kInvalidVersionErr;
    }
    // Also clamps the default, so a pair without the key gets `kNewestLegacyViewerVersion` at
    // most.
    viewer = ClampViewerVersion(viewer, rules_.singleDocument);
    return kSuccess;
  }

  ErrorCode ReadPdfSettings() {
    // Below this version the PDF keys are not looked at, so a bad value in them is no error; both
    // resolutions become 72 in place of the default 108.
    if (options_.TargetViewerVersion < kViewerVersion23) {
      options_.ResolutionForPDFImages = kScreenResolution;
      options_.ResolutionForPDFOverlayImages = kScreenResolution;
      return kSuccess;
    }
    BROD_TRY(ReadResolution(u"ResolutionForPDFImages", options_.ResolutionForPDFImages));
    BROD_TRY(
        ReadResolution(u"ResolutionForPDFOverlayImages", options_.ResolutionForPDFOverlayImages));
    ReadValue(u"IncludeAlternateOverlayAssets", options_.IncludeAlternateOverlayAssets);
    return kSuccess;
  }

  ErrorCode ReadLayouts() {
    // "Layout" counts just when "PortraitLayout" gives nothing, and fills the same field.
    if (!ReadValue(u"PortraitLayout", options_.PortraitLayout)) {
      ReadValue(u"Layout", options_.PortraitLayout);
    }
    ReadValue(u"LandscapeLayout", options_.LandscapeLayout);
    for (const ObjectPtr& layout :
         GetArrayElements(GetDictValue(dictionary_, u"AlternateLayouts"))) {
      // An empty slot or a value without text counts as an empty name, and that ends the reading.
      const WideString name = layout ? layout->GetString().value_or(u"") : u"";
      if (name.empty()) return kInvalidLayoutsErr;
      options_.AlternateLayouts.push_back(name);
    }
    return kSuccess;
  }

  // This and the dictionary are references, so the reader may not outlive the call that made it.
  ArticleExportOptions& options_;
  const ObjectPtr& dictionary_;
  SettingsRules rules_;
};

}  // namespace

ErrorCode ReadExportSettings(ArticleExportOptions& options, const ObjectPtr& dictionary,
                             SettingsRules rules) {
  options = {};
  return SettingsReader(options, dictionary, rules).Read();
}

// A pair has an upper bound and no lower one; a single document has a lower bound and no upper
// one. So the newest legacy version stays for a pair and is raised for a single document.
VersionTriple ClampViewerVersion(const VersionTriple& viewer, bool singleDocument) {
  if (!singleDocument) return std::min(viewer, kNewestLegacyViewerVersion);
  return viewer <= kNewestLegacyViewerVersion ? kFirstArticleViewerVersion : viewer;
}

ErrorCode CheckTocImage(const LXFile& file) {
  // A file that cannot be read at all has its reason noted, and names itself in that.
  if (!host::RequireReadable(file)) return kInvalidTocImageErr;
  const auto size = ReadImageFileDimensions(file);
  // Viewers take the sides as signed: a width of 2^31 or more is none to them.
  const auto isSide = [](std::uint32_t side) { return static_cast<std::int32_t>(side) > 0; };
  if (size && isSide(size->width) && isSide(size->height)) return kSuccess;
  return ErrorUtils::TWFailWithSubject(kInvalidTocImageErr, file.Path());
}

}  // namespace brod
