// Text in a variable font, which the page images draw at the instances that the text asks for.

#include <fmt/format.h>
#include <fontconfig/fontconfig.h>
#include <gmock/gmock.h>
#include <hb-ot.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <regex>

#include "headless/html/font_set.h"
#include "headless/html/node_writing.h"
#include "library_test.h"
#include "support/fonts.h"

namespace test {
namespace {

using testing::HasSubstr;

// Also spelled out in the JSON, the font description and the text style below, which must change
// together with it.
constexpr char kFamily[] = "Inter";

// Ties a C object to the function that releases it. The function is not called for a null pointer,
// so results that may be null can be wrapped too.
template <class T, class Free>
auto Owned(T* some, Free free) {
  return std::unique_ptr<T, Free>(some, free);
}

/// "wght 100 900", for each axis of the font in `bytes`.
std::vector<std::string> AxesOf(const std::string& bytes) {
  const auto blob = Owned(hb_blob_create(bytes.data(), static_cast<unsigned>(bytes.size()),
                                         HB_MEMORY_MODE_READONLY, nullptr, nullptr),
                          hb_blob_destroy);
  const auto face = Owned(hb_face_create(blob.get(), 0), hb_face_destroy);
  std::vector<std::string> axes;
  for (const headless::FontAxis& axis : headless::AxesOf(face.get())) {
    // hb_tag_to_string writes four characters and no terminator; the fifth, zeroed here, ends the
    // string.
    char tag[5] = {};
    hb_tag_to_string(axis.tag, tag);
    // Whole numbers print without a fraction, which is why callers can compare with "wght 100
    // 900".
    axes.push_back(fmt::format("{} {} {}", tag, axis.min, axis.max));
  }
  return axes;
}

/// How wide `text` is in the font `bytes`, at this weight.
hb_position_t Width(const std::string& bytes, const std::string& text, float weight) {
  // Nothing is copied here, so the caller's bytes must stay in place until the function returns.
  const auto blob = Owned(hb_blob_create(bytes.data(), static_cast<unsigned>(bytes.size()),
                                         HB_MEMORY_MODE_READONLY, nullptr, nullptr),
                          hb_blob_destroy);
  const auto face = Owned(hb_face_create(blob.get(), 0), hb_face_destroy);
  const auto font = Owned(hb_font_create(face.get()), hb_font_destroy);
  const hb_variation_t variation{headless::kWeightAxis, weight};
  // Sets the weight alone; other axes of the font stay at their defaults. This has to come before
  // shaping, which reads the advances of the chosen instance.
  hb_font_set_variations(font.get(), &variation, 1);
  const auto buffer = Owned(hb_buffer_create(), hb_buffer_destroy);
  hb_buffer_add_utf8(buffer.get(), text.data(), static_cast<int>(text.size()), 0, -1);
  hb_buffer_guess_segment_properties(buffer.get());
  hb_shape(font.get(), buffer.get(), nullptr, 0);
  unsigned count = 0;
  const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer.get(), &count);
  hb_position_t width = 0;
  // The advances are in the font's own units, so widths compare directly between weights of one
  // file.
  for (unsigned index = 0; index < count; ++index) width += places[index].x_advance;
  return width;
}

/// A file of the family whose face has an axis of slant, as some variable fonts have beside their
/// upright and italic files.
std::optional<std::string> SlantedFile() {
  const auto pattern =
      Owned(FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, kFamily, nullptr), FcPatternDestroy);
  // Asks fontconfig for nothing but the file of each match.
  const auto objects = Owned(FcObjectSetBuild(FC_FILE, nullptr), FcObjectSetDestroy);
  const auto fonts = Owned(FcFontList(nullptr, pattern.get(), objects.get()), FcFontSetDestroy);
  for (int index = 0; fonts && index < fonts->nfont; ++index) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(fonts->fonts[index], FC_FILE, 0, &file) != FcResultMatch) continue;
    // A file that cannot be read gives an empty blob rather than null, so no check is needed
    // before the face is made from it.
    const auto blob =
        Owned(hb_blob_create_from_file(reinterpret_cast<char*>(file)), hb_blob_destroy);
    const auto face = Owned(hb_face_create(blob.get(), 0), hb_face_destroy);
    const auto axes = headless::AxesOf(face.get());
    if (std::ranges::find(axes, headless::kSlantAxis, &headless::FontAxis::tag) != axes.end()) {
      // The name belongs to the font set, which is freed on return; building the result copies it
      // first.
      return reinterpret_cast<char*>(file);
    }
  }
  return std::nullopt;
}

using VariableFonts = HtmlLibraryTest;

TEST_F(VariableFonts, AreDeclaredOverTheirAxesAndTextNamesItsInstance) {
  if (!HasFont(kFamily)) GTEST_SKIP() << "without the variable font " << kFamily;
  // Three runs but two files: regular and bold are instances of the upright font, and only the
  // italic run needs the other.
  ExportItems(R"({"type": "text", "font": "Inter", "runs": [{"text": "Ebb "},
      {"text": "Flow ", "bold": true}, {"text": "Tide", "italic": true}]})");
  const std::string sheet = StyleSheet();
  // The upright and the italic file, each a subset that keeps its axis.
  EXPECT_THAT(sheet,
              HasSubstr(R"(font-family: "Inter"; font-weight: 100 900; font-style: normal;)"));
  EXPECT_THAT(sheet,
              HasSubstr(R"(font-family: "Inter"; font-weight: 100 900; font-style: italic;)"));
  // The rule of the bold text names its instance twice, by font-weight and by the setting of the
  // axis.
  EXPECT_THAT(sheet, HasSubstr(R"(font-weight: 700; font-style: normal; font-size: 12px; )"
                               R"(color: #000000; font-variation-settings: "wght" 700; })"));
  const std::vector<HtmlFont> fonts = exporter_->GetFonts();
  ASSERT_EQ(fonts.size(), 2U);
  for (const HtmlFont& font : fonts) {
    const std::string bytes = Read(font.file);
    // Had the subsetter fixed the weight, the axis would be gone and the range declared in the
    // style sheet would be untrue.
    EXPECT_THAT(AxesOf(bytes), testing::ElementsAre("wght 100 900"));
    EXPECT_LT(bytes.size(), 50'000U) << "not a subset";
  }
  // The bold instance comes from the axis, not from a bolder copy of the regular glyphs.
  const std::string upright = Read(fonts[1].file);
  // The same file is measured twice, so only the axis can make the difference. "Flow" is the text
  // of the bold run, whose letters the upright subset must hold.
  EXPECT_GT(Width(upright, "Flow", 700), Width(upright, "Flow", 400));
}

TEST_F(VariableFonts, WithAnAxisOfSlantAreObliqueOverItsRange) {
  const auto file = SlantedFile();
  if (!file) GTEST_SKIP() << "without a face of " << kFamily << " that has an axis of slant";
  // A font map that knows this file alone.
  FcConfig* config = FcConfigCreate();
  // The new configuration starts empty, so no installed font can be picked in place of this file.
  ASSERT_TRUE(FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file->c_str())));
  // A map of its own, since changing the configuration of Pango's shared default map would reach
  // beyond this test.
  const auto map = Owned(pango_cairo_font_map_new(), g_object_unref);
  pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map.get()), config);
  // The font map holds its own reference by now, so this gives up only the one made here.
  FcConfigDestroy(config);
  const auto context = Owned(pango_font_map_create_context(map.get()), g_object_unref);
  // Asks for bold and italic, which this one file can meet only through its axes of weight and
  // slant.
  const auto description = Owned(pango_font_description_from_string("Inter Bold Italic 12"),
                                 pango_font_description_free);
  const auto font =
      Owned(pango_font_map_load_font(map.get(), context.get(), description.get()), g_object_unref);
  ASSERT_TRUE(font);

  // Used directly rather than through the exporter, so that the font loaded from the private map
  // is the one that gets written.
  headless::FontSet fonts;
  Loom::CHTMLNode sheet;
  // Must describe the same font that was loaded above: bold and italic.
  const headless::TextStyle style{.font = u"Inter", .bold = true, .italic = true};
  fonts.Use(font.get(), style, u"Tides", {}, sheet);
  headless::OutputFolders folders(Path(u"out/a.xhtml"));
  // Comes after Use, which tells the set what to write, and before the sheet is turned into text,
  // since both calls are handed the sheet.
  const std::vector<HtmlFont> written = fonts.Write(options_, folders, sheet);
  const std::string text =
      std::regex_replace(headless::StyleSheetText(sheet), std::regex("\\s+"), " ");
  // The signs are opposite: the "slnt" axis is negative for a lean to the right, while CSS counts
  // that lean as positive. An axis from -10 to 0 is thus declared as 0deg to 10deg.
  EXPECT_THAT(text, HasSubstr(R"(font-weight: 100 900; font-style: oblique 0deg 10deg;)"));
  EXPECT_THAT(text, HasSubstr(R"(font-weight: 700; font-style: oblique 10deg;)"));
  // The low-level setting keeps the axis's own sign, so the text that is oblique by 10deg has
  // "slnt" -10 here.
  EXPECT_THAT(text, HasSubstr(R"(font-variation-settings: "wght" 700, "slnt" -10;)"));
  ASSERT_EQ(written.size(), 1U);
  // The written file must keep both axes, or the ranges declared above would have nothing behind
  // them.
  EXPECT_THAT(AxesOf(Read(written[0].file)), testing::ElementsAre("wght 100 900", "slnt -10 0"));
}

}  // namespace
}  // namespace test
