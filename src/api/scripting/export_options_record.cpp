/*
 * Turns a script's record of options into ArticleExportOptions and, for a caller that wants
 * results, into the switches of an ArticleExportResult. Tables pair each key with a reader
 * function, which checks one value and stores it in its field. ParseExportOptionsRecord walks the
 * record twice, first for the viewer version and then for the other keys, because the version
 * decides which of them count. The defaults from the settings file have to be applied before that,
 * and NamedArticleSides tells separately which sides the record mentions.
 */
#include "api/scripting/export_options_record.h"

#include <algorithm>

#include "api/scripting/script_ids.h"
#include "api/scripting/script_records.h"
#include "host/wide_string.h"
#include "rendering/pdf_export.h"
#include "shared/configuration_file.h"
#include "shared/export_result.h"

namespace brod {
namespace {

using Options = ArticleExportOptions;
using Result = ArticleExportResult;

// What the readers share during one parse. It holds references, so it must not outlive the options
// and the context that it was made from.
struct Reader {
  Options& options;
  const ScriptContext& context;
  bool singleDocument;
};

constexpr std::pair<ScriptID, SmoothScrolling> kScrollingBehaviors[] = {
    {script_enum::kScrollNever, SmoothScrolling::kNone},
    {script_enum::kScrollPortrait, SmoothScrolling::kPortrait},
    {script_enum::kScrollLandscape, SmoothScrolling::kLandscape},
    {script_enum::kScrollAlways, SmoothScrolling::kBoth}};

// The field is a template argument and not a parameter, so each use is a function of its own with
// the signature that the tables need. The other reader templates work the same way.
template <auto kField>
ErrorCode ReadPlain(Reader& reader, const ScriptData& value) {
  return ReadScriptValue(value, reader.options.*kField);
}

template <auto kField>
ErrorCode ReadFile(Reader& reader, const ScriptData& value) {
  return ReadScriptFile(value, reader.context, reader.options.*kField);
}

// The least value allowed is 1, so a resolution of 0 is refused, whereas the two sides may be 0.
template <auto kField>
ErrorCode ReadResolution(Reader& reader, const ScriptData& value) {
  return ReadScriptCount(value, 1, kInvalidArgumentErr, reader.options.*kField);
}

// kUnknown is the error for a word that kParse does not know. The asset format passes its own, and
// the other words fall back on the general one.
template <auto kField, auto kParse, ErrorCode kUnknown = kInvalidArgumentErr>
ErrorCode ReadWord(Reader& reader, const ScriptData& value) {
  return ReadScriptWord(value, kParse, kUnknown, reader.options.*kField);
}

template <auto kField>
ErrorCode ReadSwitch(Result& result, const ScriptData& value) {
  return ReadScriptValue(value, result.*kField);
}

// Scripts may say "loom" in any case for HTML. Other words are left to the common parser.
std::optional<AssetFormat> ParseScriptAssetFormat(WideView word) {
  return EqualsIgnoringCase(word, u"loom") ? AssetFormat::kHtml : ParseAssetFormatWord(word);
}

// 0 is allowed because it stands for a side that is not given, which ReadOptions may fill in from
// the first page. The error for a negative number depends on the mode, as a single document has a
// width and a height.
ErrorCode ReadNarrowDimension(Reader& reader, const ScriptData& value) {
  const ErrorCode negative = reader.singleDocument ? kInvalidWidthErr : kInvalidNarrowDimensionErr;
  return ReadScriptCount(value, 0, negative, reader.options.NarrowDimension);
}

ErrorCode ReadWideDimension(Reader& reader, const ScriptData& value) {
  const ErrorCode negative = reader.singleDocument ? kInvalidHeightErr : kInvalidWideDimensionErr;
  return ReadScriptCount(value, 0, negative, reader.options.WideDimension);
}

ErrorCode ReadJpegQuality(Reader& reader, const ScriptData& value) {
  return ParseJpegQualityValue(value, reader.options.JPEGQuality);
}

ErrorCode ReadTocImage(Reader& reader, const ScriptData& value) {
  // The path is already stored when the check of the image fails. Options are fit for use only
  // after the whole parse has succeeded.
  BROD_TRY(ReadFile<&Options::TOCImageFile>(reader, value));
  return CheckTocImage(reader.options.TOCImageFile);
}

ErrorCode ReadSmoothScrolling(Reader& reader, const ScriptData& value) {
  SmoothScrolling& field = reader.options.SmoothScrolling;
  const auto* id = value.As<ScriptID>();
  if (!id) {
    return ReadScriptWord(value, ParseSmoothScrollingWord, kInvalidSmoothScrollingErr, field);
  }
  // An enumerator that is not in the table counts as no smooth scrolling, whereas an unknown word
  // is an error.
  field = FindEnumerator(kScrollingBehaviors, *id).value_or(SmoothScrolling::kNone);
  return kSuccess;
}

ErrorCode ReadAlternateLayouts(Reader& reader, const ScriptData& value) {
  const auto* names = value.As<ScriptList>();
  if (!names) return kInvalidScriptParameter;
  for (const ScriptData& name : *names) {
    // Each name is read straight into a new last element, so the order of the list is kept and a
    // second entry with this key adds to the names instead of replacing them.
    BROD_TRY(ReadScriptValue(name, reader.options.AlternateLayouts.emplace_back()));
  }
  return kSuccess;
}

ErrorCode ReadSpreads(Reader& reader, const ScriptData& value) {
  if (const auto* word = value.As<WideString>()) {
    // The word "all" stores nothing, so the list of pages stays as it was. A number adds one
    // index, and entries with 0 and 2 give the list 0, 2.
    return EqualsIgnoringCase(*word, u"all") ? kSuccess : kInvalidSpreadsErr;
  }
  if (const auto index = value.GetInt32()) {
    if (*index < 0) return kInvalidSpreadsErr;
    reader.options.Spreads.push_back(*index);
  }
  return kSuccess;
}

/// An empty one would leave the article to be named after its document, as if none were given, and
/// a blank one names it with nothing once it is trimmed.
ErrorCode ReadContentStackID(Reader& reader, const ScriptData& value) {
  BROD_TRY(ReadScriptValue(value, reader.options.ContentStackID));
  return StripWhiteSpace(reader.options.ContentStackID).empty() ? kInvalidContentStackIDErr
                                                                : kSuccess;
}

ErrorCode ReadGlobalFonts(Result& result, const ScriptData& value) {
  const auto* fonts = value.As<ScriptList>();
  if (!fonts) return kInvalidScriptParameter;
  for (const ScriptData& font : *fonts) {
    // Two errors tell the cases apart: an entry that is no list has the wrong type, while a list
    // that does not make a pair of texts is a wrong argument.
    if (!font.As<ScriptList>()) return kInvalidScriptParameter;
    const std::optional<TextPair> names = GetTextPair(font);
    if (!names) return kInvalidArgumentErr;
    result.GlobalFonts.push_back(*names);
  }
  return kSuccess;
}

// The keys are in lower case, and a new row has to follow suit, since the lookup compares whole
// keys exactly. Several keys may share a reader: "narrowdimension", "narrowdimensions" and "width"
// set the same field. The viewer version has no row because ReadViewerVersion deals with it in a
// walk of its own.
constexpr RecordKey<Reader> kKeys[] = {
    {u"assetformat",
     ReadWord<&Options::AssetFormat, ParseScriptAssetFormat, kHtmlFormatNotAllowedErr>},
    {u"narrowdimension", ReadNarrowDimension},
    {u"narrowdimensions", ReadNarrowDimension},
    {u"width", ReadNarrowDimension},
    {u"widedimension", ReadWideDimension},
    {u"widedimensions", ReadWideDimension},
    {u"height", ReadWideDimension},
    {u"jpegquality", ReadJpegQuality},
    {u"tocimagefile", ReadTocImage},
    {u"fpoassetsdirectory", ReadFile<&Options::FPOAssetsDirectory>},
    {u"smoothscrollingbehavior", ReadSmoothScrolling},
    {u"smoothscrolling", ReadSmoothScrolling},
    {u"portraitlayout", ReadPlain<&Options::PortraitLayout>},
    {u"layout", ReadPlain<&Options::PortraitLayout>},
    {u"landscapelayout", ReadPlain<&Options::LandscapeLayout>},
    {u"alternatelayouts", ReadAlternateLayouts},
    {u"rasterresolution", ReadResolution<&Options::RasterResolution>},
    {u"honorpageitemimagesettings", ReadPlain<&Options::HonorPageItemImageSettings>},
    {u"spreads", ReadSpreads},
    {u"contentstackid", ReadContentStackID},
    {u"locationforgeneratedassets", ReadFile<&Options::LocationForGeneratedAssets>},
    {u"outputtodirectory", ReadPlain<&Options::OutputToDirectory>},
    {u"outputplistfile", ReadFile<&Options::OutputPlistFile>},
    {u"isflattened", ReadPlain<&Options::IsFlattened>},
    {u"alwaysdisplayoverlays", ReadPlain<&Options::AlwaysDisplayOverlays>},
    {u"showprogressbar", ReadPlain<&Options::ShowProgressBar>},
    {u"overlayresourcefile", ReadFile<&Options::OverlayResourceFile>},
    {u"rasterformatforloom", ReadWord<&Options::RasterFormatForLoom, ParseRasterFormatWord>},
    {u"vectorfallbackpolicy", ReadWord<&Options::VectorFallbackPolicy, ParseVectorFallbackPolicy>},
};

// These keys are passed over without an error for older viewers, whose two PDF resolutions stay at
// kScreenResolution.
constexpr RecordKey<Reader> kKeysFromViewer23[] = {
    {u"resolutionforpdfimages", ReadResolution<&Options::ResolutionForPDFImages>},
    {u"resolutionforpdfoverlayimages", ReadResolution<&Options::ResolutionForPDFOverlayImages>},
    {u"includealternateoverlayassets", ReadPlain<&Options::IncludeAlternateOverlayAssets>},
};

// These fill the result and not the options, so they count only when the caller passes one. In the
// other exports they have no effect and cause no error.
constexpr RecordKey<Result> kResultKeys[] = {
    {u"$internal$.embedfonts", ReadSwitch<&Result::EmbedFonts>},
    {u"$internal$.subsetfonts", ReadSwitch<&Result::SubsetFonts>},
    {u"$internal$.globalfonts", ReadGlobalFonts},
    {u"$internal$.obfuscatefonts", ReadSwitch<&Result::ObfuscateFonts>},
    {u"$internal$.generateloomoverlays", ReadSwitch<&Result::GenerateLoomOverlays>},
    {u"$internal$.mapmouseeventstotouches", ReadSwitch<&Result::MapMouseEventsToTouches>},
};

/// Only the first entry that names a viewer counts.
ErrorCode ReadViewerVersion(const ScriptList& record, VersionTriple& viewer) {
  bool found = false;
  return WalkRecord(record, [&](WideView key, const ScriptData& value) {
    // The exchange runs only for a key that names the viewer, because || stops at the first true
    // operand. It answers false the first time and true from then on, so later entries are skipped
    // without being checked.
    if (key != u"targetviewerversion" || std::exchange(found, true)) return kSuccess;
    WideString text;
    BROD_TRY(ReadScriptValue(value, text));
    viewer = ParseVersionTriple(text);
    // A version of all zeros stands for none, so the text "0.0.0" is refused. Without any entry
    // the viewer keeps the value that the options came with.
    return viewer == VersionTriple{} ? kInvalidVersionErr : kSuccess;
  });
}

void SetPdfResolutions(Options& options, std::uint32_t resolution) {
  options.ResolutionForPDFImages = resolution;
  options.ResolutionForPDFOverlayImages = resolution;
}

}  // namespace

// Changes nothing when the settings hold no level or the level has no resolution. It has to run
// before the record is parsed, or it would overwrite the resolutions that the script asked for.
void ApplyGenerationSettingsDefaults(ArticleExportOptions& options) {
  const auto level = LoadVellumGenerationSettings().GetString(u"PDFResolutionLevel");
  if (const auto resolution = level ? PDFResolutionForLevel(*level) : std::nullopt) {
    SetPdfResolutions(options, *resolution);
  }
}

NamedSides NamedArticleSides(const ScriptList& record) {
  NamedSides named;
  (void)WalkRecord(record, [&](WideView key, const ScriptData&) {
    const auto row = std::ranges::find(kKeys, key, &RecordKey<Reader>::first);
    if (row == std::end(kKeys)) return kSuccess;
    // Compares the reader functions and not the keys, so each alias counts: "height" marks the
    // wide side just as "widedimension" does, and a new alias needs only its row in the table. The
    // values are not looked at, so a side given as 0 is marked too.
    named.narrow = named.narrow || row->second == ReadNarrowDimension;
    named.wide = named.wide || row->second == ReadWideDimension;
    return kSuccess;
  });
  return named;
}

ErrorCode ParseExportOptionsRecord(ArticleExportOptions& options, const ScriptContext& context,
                                   const ScriptList& record, ArticleExportResult* result,
                                   ExportMode mode) {
  Reader reader{options, context, mode == ExportMode::kSingleDocument};

  // The viewer decides which other keys count, wherever it stands among them.
  VersionTriple& viewer = options.TargetViewerVersion;
  BROD_TRY(ReadViewerVersion(record, viewer));
  // Also runs when the record names no viewer, so that the default fits the range for the mode.
  // The viewer is a reference into the options, which therefore hold the clamped version from here
  // on.
  viewer = ClampViewerVersion(viewer, reader.singleDocument);
  // Replaces what the settings file supplied. The walk below skips the two resolution keys for
  // such a viewer, so this value is final.
  if (viewer < kViewerVersion23) SetPdfResolutions(options, kScreenResolution);

  BROD_TRY(WalkRecord(record, [&](WideView key, const ScriptData& value) {
    // A key that a table does not list has to pass as a success, because the same key is tried in
    // one table after another.
    if (viewer >= kViewerVersion23) BROD_TRY(ApplyKey(kKeysFromViewer23, key, reader, value));
    if (result) BROD_TRY(ApplyKey(kResultKeys, key, *result, value));
    return ApplyKey(kKeys, key, reader, value);
  }));

  // A pair given as 1024 narrow and 768 wide becomes 768 and 1024. A single document keeps its
  // order, since there the two are width and height and a swap would turn a wide page into a tall
  // one.
  if (!reader.singleDocument && options.NarrowDimension > options.WideDimension) {
    std::swap(options.NarrowDimension, options.WideDimension);
  }
  return kSuccess;
}

}  // namespace brod
