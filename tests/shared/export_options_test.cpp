/*
 * Feeds dictionaries of settings to ReadExportSettings and checks the error code or the options
 * that come back. The fixture turns a short list of typed pairs into a dictionary and reads it
 * into one options object, which a test may fill several times. The rules passed along decide
 * which settings must be present and whether the two dimensions are sorted. Separate tests cover
 * the header check of a contents picture and the table of viewer versions.
 */
#include "shared/export_options.h"

#include <gmock/gmock.h>

#include <variant>

#include "shared/error_codes.h"
#include "support/host_test.h"

namespace brod {
namespace {

using Setting = std::pair<WideView, std::variant<int, double, WideView>>;

// Relaxed rules let a test leave out settings that strict rules demand, so a single bad value
// decides the result.
constexpr SettingsRules kPair{.relaxed = true};
constexpr SettingsRules kSingle{.relaxed = true, .singleDocument = true};

class ExportOptions : public test::HostTest {
 protected:
  ErrorCode ReadOptions(std::initializer_list<Setting> settings, SettingsRules rules = kPair) {
    const ObjectPtr dictionary = NewDictionaryObject();
    for (const auto& [key, value] : settings) {
      // A variant holds one alternative at a time, so exactly one of the three setters runs for a
      // pair. The alternative also fixes the stored type: 5 becomes an integer and 5.0 a real.
      if (const auto* number = std::get_if<int>(&value)) SetDictInt(dictionary, key, *number);
      if (const auto* real = std::get_if<double>(&value)) SetDictReal(dictionary, key, *real);
      if (const auto* text = std::get_if<WideView>(&value)) SetDictString(dictionary, key, *text);
    }
    return ReadExportSettings(options_, dictionary, rules);
  }

  ArticleExportOptions options_;
};

TEST_F(ExportOptions, EachBadValueHasItsCode) {
  const std::pair<Setting, ErrorCode> kCases[] = {
      {{u"AssetFormat", u"tiff"}, kInvalidArgumentErr},
      {{u"Width", 0}, kInvalidNarrowDimensionErr},
      {{u"WideDimension", -1}, kInvalidWideDimensionErr},
      {{u"JPEGQuality", u"best"}, kInvalidJpegQualityErr},
      {{u"SmoothScrolling", u"up"}, kInvalidSmoothScrollingErr},
      {{u"Spreads", u"some"}, kInvalidSpreadsErr},
      {{u"Spreads", -1}, kInvalidSpreadsErr},
      {{u"ContentStackID", u""}, kInvalidContentStackIDErr},
      {{u"ContentStackID", u" \n "}, kInvalidContentStackIDErr},
      {{u"TargetViewerVersion", u"35.0"}, kInvalidVersionErr},
      {{u"ResolutionForPDFOverlayImages", 0}, kInvalidArgumentErr},
      {{u"RasterResolution", 0}, kInvalidArgumentErr},
      {{u"VectorFallbackPolicy", u"pdf"}, kInvalidArgumentErr},
  };
  for (const auto& [setting, code] : kCases) {
    EXPECT_EQ(ReadOptions({setting}), code) << ToUtf8(setting.first);
  }
  // Without the relaxed rule a missing setting is an error itself. These three calls follow the
  // order of the checks: first the width, then the height, then the stack ID.
  EXPECT_EQ(ReadOptions({}, {}), kInvalidNarrowDimensionErr);
  EXPECT_EQ(ReadOptions({{u"Width", 5}}, {.singleDocument = true}), kInvalidHeightErr);
  EXPECT_EQ(ReadOptions({{u"Width", 5}, {u"Height", 5}}, {}), kInvalidContentStackIDErr);

  const ObjectPtr dictionary = NewDictionaryObject();
  dictionary->Set(u"AlternateLayouts", NewPointArray({}));
  EXPECT_EQ(ReadExportSettings(options_, dictionary, kPair), kInvalidLayoutsErr);
  // The bad layouts are still in the dictionary, so the new code shows that the picture is checked
  // before them.
  SetDictFile(dictionary, u"TOCImageFile", Write(u"toc.png", "no image"));
  EXPECT_EQ(ReadExportSettings(options_, dictionary, kPair), kInvalidTocImageErr);
}

// A header is all that is read of the picture; each side is a signed number.
TEST_F(ExportOptions, ATableOfContentsPictureNeedsSidesOfOneToTwoBillion) {
  using namespace std::string_literals;
  // Signature, chunk length 13 and type, then the two sides, and nothing behind them. The s suffix
  // keeps the zero bytes, at which a plain literal would end.
  const auto png = [](std::string_view width, std::string_view height) {
    return "\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR"s.append(width).append(height);
  };
  // Sides are big-endian: 7F FF FF FF is 2147483647, the largest signed 32-bit value, and passes,
  // while 80 00 00 00 turns negative and fails. The GIF stores its sides little-endian, so its
  // bytes give a width of 0 and a height of 1.
  const std::pair<std::string, ErrorCode> kCases[] = {
      {png("\0\0\0\1"s, "\0\0\0\1"s), kSuccess},
      {png("\x7F\xFF\xFF\xFF"s, "\0\0\0\1"s), kSuccess},
      {png("\x80\0\0\0"s, "\0\0\0\1"s), kInvalidTocImageErr},
      {png("\0\0\0\1"s, "\xFF\xFF\xFF\xFF"s), kInvalidTocImageErr},
      {png("\0\0\0\0"s, "\0\0\0\1"s), kInvalidTocImageErr},
      {"GIF89a\0\0\1\0"s, kInvalidTocImageErr},
  };
  for (const auto& [bytes, code] : kCases) {
    EXPECT_EQ(CheckTocImage(Write(u"toc.png", bytes)), code) << testing::PrintToString(bytes);
  }
}

TEST_F(ExportOptions, OnlyAPairHasItsDimensionsSorted) {
  // The explicit 5.0 shows up in neither result, because Width and Height take its place. A pair
  // puts the smaller side, 600, into NarrowDimension; a single document keeps its width, 1024.
  const std::initializer_list<Setting> size = {
      {u"NarrowDimension", 5.0}, {u"Width", 1024}, {u"Height", 600}};
  ASSERT_EQ(ReadOptions(size), kSuccess);
  EXPECT_EQ(options_.NarrowDimension, 600);
  ASSERT_EQ(ReadOptions(size, kSingle), kSuccess);
  EXPECT_EQ(options_.NarrowDimension, 1024);
}

TEST_F(ExportOptions, TheViewerIsClampedAndAnOldOneFixesThePdfResolution) {
  ASSERT_EQ(ReadOptions({{u"TargetViewerVersion", u"30.0.0"}}, kSingle), kSuccess);
  EXPECT_EQ(options_.TargetViewerVersion, kFirstArticleViewerVersion);
  // With no viewer version given, a pair falls back to the newest legacy one, which leaves the PDF
  // resolution of 300 alone.
  ASSERT_EQ(ReadOptions({{u"ResolutionForPDFImages", 300}, {u"AssetFormat", u"JPEG"}}), kSuccess);
  EXPECT_EQ(options_.TargetViewerVersion, kNewestLegacyViewerVersion);
  EXPECT_EQ(options_.ResolutionForPDFImages, 300);
  EXPECT_EQ(options_.AssetFormat, AssetFormat::kJpeg);

  // A fourth version part is accepted. The zero resolution is no error here, because for so old a
  // viewer the value is replaced by 72.
  ASSERT_EQ(ReadOptions({{u"TargetViewerVersion", u"22.0.0.9"}, {u"ResolutionForPDFImages", 0}}),
            kSuccess);
  EXPECT_EQ(options_.ResolutionForPDFImages, 72);
  EXPECT_EQ(options_.AssetFormat, AssetFormat::kAuto) << "each reading starts from the defaults";
}

TEST(Versions, OnlyExactViewersHaveAFormat) {
  EXPECT_EQ(ViewerToFormatVersion({24, 0, 0}), kFormatVersion23);
  EXPECT_EQ(ViewerToFormatVersion({25, 0, 0}), kFormatVersion24);
  EXPECT_EQ(ViewerToFormatVersion({33, 0, 0}), kArticleFormatVersion);
  // Versions match in all three parts, so a last part of 1 is enough to make 32.0.1 unknown.
  for (const VersionTriple unknown : {VersionTriple{19}, {36}, {32, 0, 1}}) {
    EXPECT_FALSE(IsKnownViewerVersion(unknown));
  }
  EXPECT_EQ(ListViewerVersions()->GetCount(), 13);
  EXPECT_EQ(ListArticleViewerVersions()->GetAt(2)->GetString(), u"35.0.0");
}

}  // namespace
}  // namespace brod
