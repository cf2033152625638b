#include <gmock/gmock.h>

#include <algorithm>

#include "api/scripting/export_options_record.h"
#include "api/scripting/publication_properties.h"
#include "api/scripting/raster_records.h"
#include "api/scripting/script_objects.h"
#include "export/metadata.h"
#include "export/publication/vellum_job.h"
#include "host/session.h"
#include "rendering/document_rasterizer.h"
#include "script_json.h"
#include "shared/error_codes.h"
#include "shared/export_result.h"
#include "support/host_test.h"

namespace brod {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::Pair;

constexpr ExportMode kPair = ExportMode::kPair;
constexpr ExportMode kSingle = ExportMode::kSingleDocument;

class ScriptRecords : public HostTest {
 protected:
  ErrorCode TryOptions(std::string_view json, ExportMode mode, ArticleExportResult* result = {}) {
    options_ = {};
    ApplyGenerationSettingsDefaults(options_);
    return ParseExportOptionsRecord(options_, kScriptContext, ScriptRecord(json), result, mode);
  }

  const ArticleExportOptions& Options(std::string_view json, ExportMode mode = kPair) {
    EXPECT_EQ(TryOptions(json, mode), kSuccess) << json;
    return options_;
  }

  ErrorCode TryProperties(std::string_view json) {
    const auto facade = host::QueryUtils<Facade::IBroadsheetFacade>();
    return ParseVellumPropertiesRecord({Path()}, ScriptRecord(json), {*facade, &job_, &metadata_});
  }

  ArticleExportOptions options_;
  VellumJob job_;
  Metadata metadata_;
};

TEST_F(ScriptRecords, ExportOptionsAreReadInOrderAndInAnyLetterCase) {
  Options(R"([["ASSETFORMAT", "pdf"], ["assetFormat", "PNG"], ["unknown", null],
              ["spreads", 3], ["spreads", "ALL"], ["spreads", true], ["spreads", 5],
              ["jpegquality", {"$enum": "lowQuality"}], ["smoothscrolling", {"$enum": "horz"}],
              ["layout", "Tall"], ["alternatelayouts", ["A", ""]], ["isflattened", 2],
              ["outputplistfile", "parts.plist"], ["vectorfallbackpolicy", "svg+raster"]])");
  EXPECT_EQ(options_.AssetFormat, AssetFormat::kPng);
  EXPECT_THAT(options_.Spreads, ElementsAre(3, 5));
  EXPECT_EQ(options_.JPEGQuality, JpegQuality::kLow);
  EXPECT_EQ(options_.SmoothScrolling, SmoothScrolling::kLandscape);
  EXPECT_EQ(options_.PortraitLayout, u"Tall");
  EXPECT_THAT(options_.AlternateLayouts, ElementsAre(u"A", u""));
  EXPECT_TRUE(options_.IsFlattened);
  EXPECT_EQ(options_.OutputPlistFile.Path(), u"/desk/parts.plist");
  EXPECT_EQ(options_.VectorFallbackPolicy, VectorFallbackPolicy::kSvgAndRaster);

  EXPECT_EQ(Options(R"({"width": 2048, "height": 1536})", kPair).WideDimension, 2048u);
  EXPECT_EQ(Options(R"({"width": 2048, "height": 1536})", kSingle).WideDimension, 1536u);
}

TEST_F(ScriptRecords, TheViewerIsClampedAndDecidesThePdfResolution) {
  Write(SettingsFolder() / u"OrvexQLMSettings/VellumGenerationSettings.config",
        "PDFResolutionLevel: high\n");
  EXPECT_EQ(Options("{}", kPair).TargetViewerVersion, kNewestLegacyViewerVersion);
  EXPECT_EQ(Options("{}", kSingle).TargetViewerVersion, kNewestViewerVersion);
  EXPECT_EQ(options_.ResolutionForPDFImages, 144u);

  const char* const kOldViewer = R"([["resolutionforpdfimages", 300],
      ["targetviewerversion", "20.0.0"], ["targetviewerversion", "nonsense"]])";
  EXPECT_EQ(Options(kOldViewer, kPair).TargetViewerVersion, kOldestViewerVersion);
  EXPECT_EQ(options_.ResolutionForPDFImages, 72u);
  EXPECT_EQ(options_.ResolutionForPDFOverlayImages, 72u);
  EXPECT_EQ(Options(kOldViewer, kSingle).TargetViewerVersion, kFirstArticleViewerVersion);
  EXPECT_EQ(options_.ResolutionForPDFImages, 300u);
  EXPECT_EQ(options_.ResolutionForPDFOverlayImages, 144u);
}

TEST_F(ScriptRecords, BadExportOptionsHaveTheirCodes) {
  const std::tuple<const char*, ExportMode, ErrorCode> kCases[] = {
      {R"({"width": -1, "targetviewerversion": "32.0"})", kPair, kInvalidVersionErr},
      {R"({"assetformat": "gif"})", kPair, kHtmlFormatNotAllowedErr},
      {R"({"width": -1})", kPair, kInvalidNarrowDimensionErr},
      {R"({"width": -1})", kSingle, kInvalidWidthErr},
      {R"({"height": -1})", kPair, kInvalidWideDimensionErr},
      {R"({"height": -1})", kSingle, kInvalidHeightErr},
      {R"({"height": 1.5})", kPair, kInvalidScriptParameter},
      {R"({"height": 4294967296})", kPair, kInvalidScriptParameter},
      {R"({"jpegquality": {"$enum": "vert"}})", kPair, kInvalidJpegQualityErr},
      {R"({"tocimagefile": "gone.png"})", kPair, kInvalidTocImageErr},
      {R"({"smoothscrolling": "sideways"})", kPair, kInvalidSmoothScrollingErr},
      {R"({"spreads": -1})", kPair, kInvalidSpreadsErr},
      {R"({"spreads": "some"})", kPair, kInvalidSpreadsErr},
      {R"({"contentStackID": ""})", kSingle, kInvalidContentStackIDErr},
      {R"({"contentStackID": " \t "})", kPair, kInvalidContentStackIDErr},
      {R"({"rasterresolution": 0})", kPair, kInvalidArgumentErr},
      {R"({"alternatelayouts": [1]})", kPair, kInvalidScriptParameter},
      {R"([["width", 1], ["height"]])", kPair, kInvalidArgumentErr},
      {R"(["width", 1])", kPair, kInvalidArgumentErr},
      {R"([[1, 1]])", kPair, kInvalidScriptParameter},
  };
  for (const auto& [json, mode, code] : kCases) EXPECT_EQ(TryOptions(json, mode), code) << json;
}

TEST_F(ScriptRecords, InternalSwitchesNeedAResultRecord) {
  ArticleExportResult result;
  EXPECT_EQ(TryOptions(R"({"$internal$.obfuscateFonts": true, "$internal$.embedfonts": false,
                           "$internal$.globalfonts": {"Serif": "serif.otf"}})",
                       kPair, &result),
            kSuccess);
  EXPECT_TRUE(result.ObfuscateFonts);
  EXPECT_FALSE(result.EmbedFonts);
  EXPECT_THAT(result.GlobalFonts, ElementsAre(Pair(u"Serif", u"serif.otf")));

  const char* const kBadFont = R"({"$internal$.globalfonts": [["Serif"]]})";
  EXPECT_EQ(TryOptions(kBadFont, kPair, &result), kInvalidArgumentErr);
  EXPECT_EQ(TryOptions(kBadFont, kPair), kSuccess);
}

TEST_F(ScriptRecords, PropertiesFillTheJob) {
  EXPECT_EQ(TryProperties(R"([["narrowdimension", 2048], ["widedimension", 1536],
      ["widedimensions", 1024], ["narrowdimensions", 768], ["widedimension", 500],
      ["orientation", {"$enum": "wide"}], ["orientation", "portrait"],
      ["bindingdirection", {"$enum": "marr"}], ["updatedate", {"$date": "2030-03-07T09:05:00Z"}],
      ["csidmap", [["a", "b"], ["c", 1], ["d", "e"]]]])"),
            kSuccess);
  EXPECT_EQ(job_.settings.targetDimensions, (TargetDimensions{{2048, 1536}, {1024, 768}}));
  EXPECT_EQ(job_.settings.orientation, OrientationCode::kLandscape);
  EXPECT_EQ(job_.settings.bindingDirection, BindingDirection::kRight);
  EXPECT_EQ(metadata_.GetText(metadata_key::kLastUpdated), u"2030-03-07T09:05:00Z");
  EXPECT_THAT(job_.settings.contentStackIdMap->GetKeys(), ElementsAre(u"a"));

  Write(u"extra/notes.txt", "");
  EXPECT_EQ(TryProperties(R"({"directoriestopackage": ["extra", "gone"]})"), kFolderNotFoundErr);
  EXPECT_EQ(TryProperties(R"({"directoriestopackage": "extra/notes.txt"})"), kNotAFolderErr);
  EXPECT_EQ(TryProperties(R"({"widedimension": -1})"), kInvalidWideDimensionErr);
  EXPECT_EQ(TryProperties(R"({"creationdate": "today"})"), kInvalidScriptParameter);
}

TEST_F(ScriptRecords, EachRasterRecordKnowsItsOwnKeys) {
  const ScriptList record = ScriptRecord(R"([["compression", "JPG"], ["compression", "Gif"],
      ["rasterizationscale", 2], ["suppressfpos", true], ["clipitems", false],
      ["jpegquality", "max"], ["includealpha", true]])");
  DocumentRasterizer rasterizer;
  EXPECT_EQ(ParseRasterOptionsRecord(rasterizer, record), kSuccess);
  EXPECT_EQ(rasterizer.GetCompression(), RasterCompression::kJpeg);
  EXPECT_EQ(rasterizer.GetJPEGQuality(), JpegQuality::kMaximum);
  EXPECT_EQ(rasterizer.GetScale(), 2);
  EXPECT_TRUE(rasterizer.GetSuppressFPOs() && rasterizer.GetClipItems());
  EXPECT_TRUE(rasterizer.GetColorSpace()->hasAlpha);

  const ObjectPtr options = NewDictionaryObject();
  EXPECT_EQ(RasterOptionsToDictionary(options, record), kSuccess);
  EXPECT_THAT(options->GetKeys(), ElementsAre(u"ClipItems", u"Compression", u"IncludeAlpha",
                                              u"JPEGQuality", u"RasterizationScale"));
  EXPECT_EQ(GetDictString(options, u"Compression"), u"Gif");

  const ScriptList noScale = ScriptRecord(R"({"rasterizationscale": 0})");
  EXPECT_EQ(ParseRasterOptionsRecord(rasterizer, noScale), kFailure);
  EXPECT_EQ(RasterOptionsToDictionary(options, noScale), kFailure);
}

TEST_F(ScriptRecords, ARasterRecordKeepsItsProfileWhereverItsAlphaComes) {
  const ColorProfilePtr wanted = host::ColorEngine().FindProfile("Lstar-RGB.icc");
  ASSERT_TRUE(wanted);
  for (const char* json : {R"([["profile", "Lstar-RGB.icc"], ["includealpha", true]])",
                           R"([["includealpha", true], ["profile", "Lstar-RGB.icc"]])"}) {
    DocumentRasterizer rasterizer;
    ASSERT_EQ(ParseRasterOptionsRecord(rasterizer, ScriptRecord(json)), kSuccess) << json;
    const PlexoColorSpace& space = *rasterizer.GetColorSpace();
    EXPECT_TRUE(space.hasAlpha) << json;
    ASSERT_TRUE(space.profile) << json;
    EXPECT_TRUE(std::ranges::equal(space.profile->Bytes(), wanted->Bytes())) << json;
  }
}

TEST_F(ScriptRecords, ValuesBecomeTypedValues) {
  const ObjectPtr object = ScriptValueToObject(
      ScriptValue(R"({"tocImage": "toc.png", "TOCImage": "toc.png", "none": [], "long": 4294967296,
                      "mixed": [["a", 1], 2.5]})"),
      kScriptContext);
  EXPECT_EQ(GetDictFile(object, u"tocImage"), LXFile(u"/desk/toc.png"));
  EXPECT_EQ(GetDictString(object, u"TOCImage"), u"toc.png");
  EXPECT_EQ(object->Get(u"none")->GetCount(), 0u);
  EXPECT_EQ(object->Get(u"long")->GetType(), ObjectType::kLongInteger);
  EXPECT_EQ(object->Get(u"mixed")->GetAt(0)->GetAt(1)->GetInteger(), 1);

  for (const char* json : {R"({"$enum": "vert"})", R"({"a": [1, null]})"}) {
    EXPECT_FALSE(ScriptValueToObject(ScriptValue(json), kScriptContext)) << json;
  }
}

}  // namespace
}  // namespace brod
