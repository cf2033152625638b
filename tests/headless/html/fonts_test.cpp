/*
 * Exports text and examines the font files that result: fontconfig tells which characters a file
 * covers, and HarfBuzz how it shapes a text. The @font-face rules in the style sheet are checked
 * beside them. Tests change options_ between exports, and the next export picks the change up.
 * Since an export empties the output folder first, bytes that are to be compared must be read
 * before the next one.
 */
#include "support/fonts.h"

#include <fmt/core.h>
#include <fontconfig/fontconfig.h>
#include <gmock/gmock.h>
#include <hb.h>

#include "library_test.h"

namespace test {
namespace {

using testing::HasSubstr;
using testing::Not;

// The two runs need different faces and share no letter, so a file that held the other run's
// characters would show it.
constexpr char kText[] = R"({"type": "text", "font": "Liberation Serif",
  "runs": [{"text": "Ebb"}, {"text": "Flow", "bold": true}]})";

class HtmlFontsTest : public HtmlLibraryTest {
 protected:
  /// Which of `letters` FreeType finds an outline for; nothing when it refuses the file.
  std::optional<std::string> LettersIn(const std::string& bytes, std::string_view letters) {
    // FcFreeTypeQuery takes a path, not bytes, so the font goes through a file that each call
    // overwrites.
    const LXFile file = Write(u"font.ttf", bytes);
    int faces = 0;
    const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(
        FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(file.Native().c_str()), 0, nullptr,
                        &faces),
        FcPatternDestroy);
    // This set belongs to the pattern: it must not be freed here, and it is valid only while the
    // pattern lives.
    FcCharSet* characters = nullptr;
    if (!pattern ||
        FcPatternGetCharSet(pattern.get(), FC_CHARSET, 0, &characters) != FcResultMatch) {
      return std::nullopt;
    }
    std::string found(letters);
    // Takes each char as one code point, so the letters must be ASCII. Order is kept: "EbFlowz"
    // asked of a face with only F, l, o and w gives "Flow".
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
  // No run contains "z", so finding it shows that the whole face was written.
  EXPECT_EQ(LettersIn(Read(exporter_->GetFonts()[0].file), "EbFlowz"), "EbFlowz");
}

TEST_F(HtmlFontsTest, AnObfuscatedFontUndoneWithTheKeyIsAFont) {
  ExportItems(kText);
  const std::string plain = Read(exporter_->GetFonts()[0].file);

  options_.obfuscateFonts = true;
  options_.fontKey = "a key of twenty byte";
  ExportItems(kText);
  std::string bytes = Read(exporter_->GetFonts()[0].file);
  // No value at all, rather than an empty string: the scrambled file is refused as a font, not
  // merely short of letters.
  EXPECT_EQ(LettersIn(bytes, "Eb"), std::nullopt);

  ASSERT_GT(bytes.size(), 1040U);
  // XOR is its own inverse, so applying the key again restores the bytes. The key repeats every 20
  // bytes, 52 times over 1040, and must therefore be 20 characters long. The size check above
  // keeps the index in range.
  for (std::size_t at = 0; at < 1040; ++at) bytes[at] ^= options_.fontKey[at % 20];
  EXPECT_EQ(LettersIn(bytes, "Eb"), "Eb");
  // Also shows that nothing beyond the first 1040 bytes was changed. EXPECT_EQ would print both
  // binary files on failure.
  EXPECT_TRUE(bytes == plain);
}

TEST_F(HtmlFontsTest, GlobalUnwantedAndMissingFontsGetNoFile) {
  options_.globalFonts = {{u"Liberation Serif", u"../shared/\"serif\".ttf"}};
  ExportItems(kText);
  EXPECT_TRUE(exporter_->GetFonts()[0].skipped);
  // The global entry covers the regular face only, so the bold one still gets its file.
  EXPECT_EQ(FilesBelow(Path(u"out/a-resources/font")).size(), 1U);
  // A quote inside a CSS string is written as its hex code, and the space after "\22" ends the
  // escape.
  EXPECT_THAT(StyleSheet(), HasSubstr(R"(url("../shared/\22 serif\22 .ttf"))"));

  options_.embedFonts = false;
  ExportItems(R"({"type": "text", "font": "No Such Face", "runs": [{"text": "Ebb"}]})");
  EXPECT_FALSE(Path(u"out/a-resources/font").Exists());
  EXPECT_THAT(StyleSheet(), Not(HasSubstr("@font-face")));
  EXPECT_EQ(exporter_->GetFonts().back().name, u"No Such Face");
  EXPECT_TRUE(exporter_->GetFonts().back().missing);
}

/// What a shaper makes of `text` in the font `bytes`: for each glyph, its advance, offsets and ink.
/// A glyph that the font lacks shows as zeros.
std::vector<std::array<hb_position_t, 7>> Shape(const std::string& bytes, const std::string& text) {
  const auto destroy = [](auto* some, auto free) {
    return std::unique_ptr<std::remove_pointer_t<decltype(some)>, decltype(free)>(some, free);
  };
  // The blob refers to the bytes without copying them, so the string must outlive it; here both
  // last until the function returns.
  const auto blob = destroy(hb_blob_create(bytes.data(), static_cast<unsigned>(bytes.size()),
                                           HB_MEMORY_MODE_READONLY, nullptr, nullptr),
                            hb_blob_destroy);
  const auto face = destroy(hb_face_create(blob.get(), 0), hb_face_destroy);
  const auto font = destroy(hb_font_create(face.get()), hb_font_destroy);
  const auto buffer = destroy(hb_buffer_create(), hb_buffer_destroy);
  hb_buffer_add_utf8(buffer.get(), text.data(), static_cast<int>(text.size()), 0, -1);
  // Sets script, direction and language from the text. Shaping needs them to pick the font's rules
  // for that script.
  hb_buffer_guess_segment_properties(buffer.get());
  hb_shape(font.get(), buffer.get(), nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer.get(), &count);
  const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer.get(), &count);
  std::vector<std::array<hb_position_t, 7>> shaped;
  for (unsigned index = 0; index < count; ++index) {
    hb_glyph_extents_t ink{};
    hb_font_get_glyph_extents(font.get(), glyphs[index].codepoint, &ink);
    // A subset may number its glyphs differently, so the glyph index is reduced to 1 for present
    // and 0 for missing before two fonts are compared.
    shaped.push_back({glyphs[index].codepoint == 0 ? 0 : 1, places[index].x_advance,
                      places[index].x_offset, places[index].y_offset, ink.x_bearing, ink.width,
                      ink.height});
  }
  return shaped;
}

TEST_F(HtmlFontsTest, ASubsetShapesTheTextAsTheWholeFontDoes) {
  struct Script {
    const char* family;
    const char* text;
    // Whether the embedded file should come out smaller than the whole font.
    bool subset;
  };
  // Shapers take some of these characters apart, and put glyphs of their own for others. Where
  // the subsetter loses some of a font's rules (the marks of this Arabic face), the face goes
  // whole.
  const Script scripts[] = {{"Loma", "น้ำขึ้นน้ำลงวันละสองครั้ง", true},
                            {"Phetsarath OT", "ນ້ຳຂຶ້ນນ້ຳລົງ ຄຳ", true},
                            {"Lohit Bengali", "কোথায় জোয়ার আসে", true},
                            {"Lohit Tamil", "கொடு தோணி கௌ", true},
                            {"Lohit Devanagari", "हिन्दी भाषा क्षत्रिय", true},
                            {"Scheherazade", "يرتفعُ المدُّ فوقَ السهولِ", false}};
  for (const Script& script : scripts) {
    if (!HasFont(script.family)) {
      std::cout << "skipped without " << script.family << "\n";
      continue;
    }
    // Doubled braces are literal ones for fmt; the two single pairs take the family and the text.
    const std::string items =
        fmt::format(R"({{"type": "text", "font": "{}", "runs": [{{"text": "{}"}}]}})",
                    script.family, script.text);
    ExportItems(items);
    const std::string subset = Read(exporter_->GetFonts().at(0).file);
    options_.subsetFonts = false;
    ExportItems(items);
    // Switched back on, or the next script would compare two whole fonts.
    options_.subsetFonts = true;
    const std::string whole = Read(exporter_->GetFonts().at(0).file);
    EXPECT_EQ(subset.size() < whole.size(), script.subset) << script.family;
    // Equal shapes matter even where the face goes whole, and a smaller file alone would not show
    // that the needed glyphs and rules survived.
    EXPECT_EQ(Shape(subset, script.text), Shape(whole, script.text)) << script.family;
  }
}

}  // namespace
}  // namespace test
