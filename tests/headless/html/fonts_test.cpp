#include <fontconfig/fontconfig.h>
#include <gmock/gmock.h>

#include "library_test.h"

namespace test {
namespace {

using testing::HasSubstr;
using testing::Not;

constexpr char kText[] = R"({"type": "text", "font": "Liberation Serif",
  "runs": [{"text": "Ebb"}, {"text": "Flow", "bold": true}]})";

class HtmlFontsTest : public HtmlLibraryTest {
 protected:
  /// Which of `letters` FreeType finds an outline for; nothing when it refuses the file.
  std::optional<std::string> LettersIn(const std::string& bytes, std::string_view letters) {
    const LXFile file = Write(u"font.ttf", bytes);
    int faces = 0;
    const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(
        FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(file.Native().c_str()), 0, nullptr,
                        &faces),
        FcPatternDestroy);
    FcCharSet* characters = nullptr;
    if (!pattern ||
        FcPatternGetCharSet(pattern.get(), FC_CHARSET, 0, &characters) != FcResultMatch) {
      return std::nullopt;
    }
    std::string found(letters);
    std::erase_if(found, [&](char letter) { return !FcCharSetHasChar(characters, letter); });
    return found;
  }
};

TEST_F(HtmlFontsTest, EachFaceIsEmbeddedWholeOrWithItsOwnCharacters) {
  ExportItems(kText);
  const std::vector<HtmlFont> fonts = exporter_->GetFonts();
  ASSERT_EQ(fonts.size(), 2U);
  EXPECT_EQ(fonts[1].name, u"LiberationSerif-Bold");
  EXPECT_EQ(LettersIn(Read(fonts[0].file), "EbFlowz"), "Eb");
  EXPECT_EQ(LettersIn(Read(fonts[1].file), "EbFlowz"), "Flow");
  EXPECT_THAT(StyleSheet(), HasSubstr(R"(@font-face { font-family: "Liberation Serif"; )"
                                      R"(font-weight: 700; font-style: normal; )"
                                      R"(src: url("../font/font-2.ttf"))"));

  options_.subsetFonts = false;
  ExportItems(kText);
  EXPECT_EQ(LettersIn(Read(exporter_->GetFonts()[0].file), "EbFlowz"), "EbFlowz");
}

TEST_F(HtmlFontsTest, AnObfuscatedFontUndoneWithTheKeyIsAFont) {
  ExportItems(kText);
  const std::string plain = Read(exporter_->GetFonts()[0].file);

  options_.obfuscateFonts = true;
  options_.fontKey = "a key of twenty byte";
  ExportItems(kText);
  std::string bytes = Read(exporter_->GetFonts()[0].file);
  EXPECT_EQ(LettersIn(bytes, "Eb"), std::nullopt);

  ASSERT_GT(bytes.size(), 1040U);
  for (std::size_t at = 0; at < 1040; ++at) bytes[at] ^= options_.fontKey[at % 20];
  EXPECT_EQ(LettersIn(bytes, "Eb"), "Eb");
  EXPECT_TRUE(bytes == plain);
}

TEST_F(HtmlFontsTest, GlobalUnwantedAndMissingFontsGetNoFile) {
  options_.globalFonts = {{u"Liberation Serif", u"../shared/\"serif\".ttf"}};
  ExportItems(kText);
  EXPECT_TRUE(exporter_->GetFonts()[0].skipped);
  EXPECT_EQ(FilesBelow(Path(u"out/a-resources/font")).size(), 1U);
  EXPECT_THAT(StyleSheet(), HasSubstr(R"(url("../shared/\22 serif\22 .ttf"))"));

  options_.embedFonts = false;
  ExportItems(R"({"type": "text", "font": "No Such Face", "runs": [{"text": "Ebb"}]})");
  EXPECT_FALSE(Path(u"out/a-resources/font").Exists());
  EXPECT_THAT(StyleSheet(), Not(HasSubstr("@font-face")));
  EXPECT_EQ(exporter_->GetFonts().back().name, u"No Such Face");
  EXPECT_TRUE(exporter_->GetFonts().back().missing);
}

}  // namespace
}  // namespace test
