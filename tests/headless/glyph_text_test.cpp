/*
 * Lays out short texts in many scripts and checks that the text given back for their glyphs is the
 * text that went in. LayOut builds a one-page document for a font and a text, and gives null where
 * the font is missing, on which both tests pass on to the next script. The tests then walk the
 * glyph runs of the layout, and read the text from Pango's own copy, since the offsets of its
 * items count in those bytes.
 */
#include "headless/drawing/glyph_text.h"

#include <fmt/core.h>
#include <unicode/normalizer2.h>

#include <algorithm>

#include "headless/document/model.h"
#include "headless/text/shaped_text.h"
#include "headless/text/text_layout.h"
#include "support/documents.h"
#include "support/fonts.h"
#include "support/host_test.h"

namespace headless {
namespace {

/// Sorted, with each character taken apart as far as it goes.
std::u32string PartsOf(const std::string& text) {
  // The compatibility form makes a character equal to its parts: U+0E33 in the Thai text becomes
  // U+0E4D and U+0E32, so it does not matter which of the two forms the glyphs give back.
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString parts;
  icu::Normalizer2::getNFKDInstance(status)->normalize(icu::UnicodeString::fromUTF8(text), parts,
                                                       status);
  // The string has exactly the length that ICU will write. The missing room for a terminator gives
  // a warning in the status, not an error.
  std::u32string characters(parts.countChar32(), U'\0');
  parts.toUTF32(reinterpret_cast<UChar32*>(characters.data()), std::ssize(characters), status);
  // Glyphs stand in the order of the page, not of reading, so only which characters there are, and
  // how often, can be compared.
  std::ranges::sort(characters);
  return characters;
}

class GlyphTextTest : public test::HostTest {
 protected:
  /// Of `text` set in `family`; null, with a note, where that is not installed.
  std::shared_ptr<const TextLayout> LayOut(const char* family, const char* text) {
    if (!test::HasFont(family)) {
      std::cout << "skipped without " << family << "\n";
      return nullptr;
    }
    // The text goes into the JSON as it is, so it must hold no quotation mark or backslash.
    IDocument& document = test::OpenDocument(
        Path(u"a.lecd"),
        test::OnePage(fmt::format(
            R"({{"type": "text", "id": "text", "font": "{}", "runs": [{{"text": "{}"}}]}})", family,
            text)));
    return LayOutText(*FindNode(test::Item(document, u"text")));
  }
};

TEST_F(GlyphTextTest, EveryCharacterGoesToAGlyphAndEveryGlyphHasTextOrIsACharactersOwn) {
  const std::pair<const char*, const char*> scripts[] = {
      {"Loma", "น้ำขึ้นน้ำลง คำ"},
      {"Phetsarath OT", "ນ້ຳຂຶ້ນນ້ຳລົງ ຄຳ"},
      {"Lohit Bengali", "কোথায় জোয়ার কৌতুক"},
      {"Lohit Tamil", "கொடு தோணி கௌ"},
      {"Lohit Devanagari", "हिन्दी भाषा क्षत्रिय"},
      {"Scheherazade", "يرتفعُ المدُّ فوقَ السهولِ 4.5%"},
      {"Liberation Serif", "office flow"}};
  for (const auto& [family, text] : scripts) {
    const auto layout = LayOut(family, text);
    if (!layout) continue;
    const char* bytes = pango_layout_get_text(layout->shaped->layout.get());
    std::string found;
    for (const GlyphRun& run : layout->shaped->glyphRuns) {
      const std::vector<std::string> texts = TextOfGlyphs(bytes, *run.glyphs);
      hb_font_t* font = pango_font_get_hb_font(run.glyphs->item->analysis.font);
      // Holds the characters that the font maps to a glyph, for the search below.
      hb_set_t* mapped = hb_set_create();
      hb_face_collect_unicodes(hb_font_get_face(font), mapped);
      for (std::size_t index = 0; index < texts.size(); ++index) {
        found += texts[index];
        if (!texts[index].empty()) continue;
        const PangoGlyph glyph = run.glyphs->glyphs->glyphs[index].glyph;
        bool own = false;
        // The invalid value starts the walk at the set's first character, and hb_set_next gives
        // false after its last.
        for (hb_codepoint_t character = HB_SET_VALUE_INVALID; hb_set_next(mapped, &character);) {
          hb_codepoint_t nominal = 0;
          own = own || (hb_font_get_nominal_glyph(font, character, &nominal) && nominal == glyph);
        }
        EXPECT_TRUE(own) << family << ": glyph " << glyph << " of " << index;
      }
      hb_set_destroy(mapped);
    }
    EXPECT_EQ(PartsOf(found), PartsOf(text)) << family << ": " << found;
  }
}

TEST_F(GlyphTextTest, ClustersTakeEveryGlyphOnceAndTheirCharactersInTheOrderInWhichTheyAreRead) {
  const std::pair<const char*, const char*> scripts[] = {{"Lohit Devanagari", "हिन्दी क्षत्रिय"},
                                                         {"Khmer OS", "ភាសាខ្មែរ ស្រី"},
                                                         {"Padauk", "မြန်မာ စာ"},
                                                         {"Scheherazade", "بِسْمِ ٱللَّهِ 4.5%"},
                                                         {"DejaVu Sans", "שָׁלוֹם עוֹלָם"},
                                                         {"Liberation Serif", "office e\u0301"}};
  for (const auto& [family, text] : scripts) {
    const auto layout = LayOut(family, text);
    if (!layout) continue;
    const char* bytes = pango_layout_get_text(layout->shaped->layout.get());
    for (const GlyphRun& run : layout->shaped->glyphRuns) {
      std::vector<GlyphCluster> clusters = ClustersOfGlyphs(bytes, *run.glyphs);
      // The glyph at which the next cluster must begin: after one with first glyph 0 and two
      // glyphs, that is 2. A gap or an overlap fails there, and glyphs left over at the end fail
      // after the loop.
      int next = 0;
      for (const GlyphCluster& cluster : clusters) {
        EXPECT_EQ(cluster.firstGlyph, next) << family;
        EXPECT_GT(cluster.glyphCount, 0) << family;
        next = cluster.firstGlyph + cluster.glyphCount;
      }
      EXPECT_EQ(next, run.glyphs->glyphs->num_glyphs) << family;
      // An odd embedding level runs from right to left. Its glyphs are stored from left to right,
      // so its clusters are turned round to read in the order of the text.
      if (run.glyphs->item->analysis.level % 2 != 0) std::ranges::reverse(clusters);
      std::string read;
      for (const GlyphCluster& cluster : clusters) read += cluster.text;
      EXPECT_EQ(read, std::string_view(bytes + run.glyphs->item->offset, run.glyphs->item->length))
          << family;
    }
  }
}

}  // namespace
}  // namespace headless
