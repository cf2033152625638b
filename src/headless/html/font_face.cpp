/*
 * Reads what an export needs to know of a font from the face behind a Pango font, and makes font
 * files of it with HarfBuzz. The constructor works out the names, key, style and axes once, while
 * licence flags and files are read from the face on demand. Both kinds of file may pass through
 * the same subsetting helper, which compares the shaping of the result with that of the full face
 * before answering it.
 */
#include "headless/html/font_face.h"

#include <hb-ot.h>
#include <hb-subset.h>
#include <pango/pangofc-font.h>

#include <algorithm>

#include "headless/html/shaping_check.h"

namespace headless {
namespace {

constexpr std::size_t kObfuscatedBytes = 1040;
/// Twice what a PostScript name may have.
constexpr std::size_t kMostNameBytes = 128;

/// Where the "OS/2" table has the licence flags, and what they mean.
constexpr std::size_t kLicenceFlagsOffset = 8;
constexpr unsigned kUsageMask = 0xF;
constexpr unsigned kRestrictedUsage = 0x2;
constexpr unsigned kNoSubsetting = 0x100;

constexpr std::string_view kCollectionSignature = "ttcf";

using SubsetInput = std::unique_ptr<hb_subset_input_t, decltype(&hb_subset_input_destroy)>;

/// Takes over a reference.
std::string BytesOf(hb_blob_t* blob) {
  // The data belong to the blob, so it is released only after they have been copied into the
  // string.
  const std::unique_ptr<hb_blob_t, decltype(&hb_blob_destroy)> owned(blob, hb_blob_destroy);
  unsigned size = 0;
  const char* data = hb_blob_get_data(blob, &size);
  return size == 0 ? std::string() : std::string(data, size);
}

WideString FamilyOf(PangoFont* font) {
  const std::unique_ptr<PangoFontDescription, decltype(&pango_font_description_free)> description(
      pango_font_describe(font), pango_font_description_free);
  // The family's text belongs to the description and is copied before that is freed. A description
  // may also have no family.
  const char* family = pango_font_description_get_family(description.get());
  return family ? FromUtf8(family) : WideString();
}

WideString PostScriptName(hb_face_t* face) {
  char name[kMostNameBytes] = {};
  // Goes in as the room in the buffer and comes back as the length of the name, which is 0 when
  // the face has none.
  unsigned size = sizeof name;
  hb_ot_name_get_utf8(face, HB_OT_NAME_ID_POSTSCRIPT_NAME, HB_LANGUAGE_INVALID, &size, name);
  return FromUtf8({name, size});
}

/// The lower half of fontconfig's index is the face's place in a collection, and the upper half
/// counts the named instances of a variable face.
WideString KeyOf(PangoFont* font, const WideString& name) {
  constexpr int kFaceBits = 0xFFFF;
  FcChar8* file = nullptr;
  int index = 0;
  FcPattern* pattern =
      PANGO_IS_FC_FONT(font) ? pango_fc_font_get_pattern(PANGO_FC_FONT(font)) : nullptr;
  // A font that fontconfig doesn't know, or that has no file, is told apart by its name alone.
  if (!pattern || FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch || !file) {
    return name;
  }
  FcPatternGetInteger(pattern, FC_INDEX, 0, &index);
  // An index of 0x20001, the second named instance of face 1, gives the same "#1" as an index of
  // 1, so both have one key.
  return FromUtf8(reinterpret_cast<const char*>(file)) + u'#' + IntegerText(index & kFaceBits);
}

unsigned LicenceFlags(hb_face_t* face) {
  const std::string table = BytesOf(hb_face_reference_table(face, HB_TAG('O', 'S', '/', '2')));
  // A missing or short table counts as no flags set, which permits both embedding and subsetting.
  if (table.size() < kLicenceFlagsOffset + 2) return 0;
  const auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(table[at]); };
  // The table is big-endian: bytes 01 and 04 make 0x0104. Without the unsigned cast a byte above
  // 0x7F could turn negative and spoil the other bits.
  return byte(kLicenceFlagsOffset) << 8 | byte(kLicenceFlagsOffset + 1);
}

/// `choose` fills in the sets of the characters and of the glyphs to keep. `texts` must shape in
/// the subset as in `face`.
template <class Choose>
std::optional<std::string> Subset(hb_face_t* face, Choose choose,
                                  const std::set<std::string>& texts = {},
                                  const std::set<std::vector<float>>& instances = {}) {
  const SubsetInput input(hb_subset_input_create_or_fail(), hb_subset_input_destroy);
  if (!input) return std::nullopt;
  // A character that no font has shows as a box on the page too. What the layout rules reach
  // from the kept glyphs is kept too.
  hb_subset_input_set_flags(input.get(), HB_SUBSET_FLAGS_NOTDEF_OUTLINE);
  choose(hb_subset_input_unicode_set(input.get()), hb_subset_input_glyph_set(input.get()));

  const std::unique_ptr<hb_face_t, decltype(&hb_face_destroy)> subset(
      hb_subset_or_fail(face, input.get()), hb_face_destroy);
  // The null test must come first, since the comparison needs a subset to shape with.
  if (!subset || !ShapesAlike(face, subset.get(), texts, instances)) return std::nullopt;
  std::string bytes = BytesOf(hb_face_reference_blob(subset.get()));
  return bytes.empty() ? std::nullopt : std::optional(std::move(bytes));
}

}  // namespace

// Takes its own reference to the HarfBuzz face, which thus outlives the Pango font. Members are
// initialised in the order of their declaration, so the face has to stay ahead of the name and
// axes that are read from it.
FontFace::FontFace(PangoFont* font)
    : face_(hb_face_reference(hb_font_get_face(pango_font_get_hb_font(font))), hb_face_destroy),
      family_(FamilyOf(font)),
      name_(PostScriptName(face_.get())),
      weight_(
          static_cast<int>(hb_style_get_value(pango_font_get_hb_font(font), HB_STYLE_TAG_WEIGHT))),
      italic_(hb_style_get_value(pango_font_get_hb_font(font), HB_STYLE_TAG_ITALIC) != 0),
      axes_(AxesOf(face_.get())),
      coordinates_(axes_.empty() ? std::vector<float>()
                                 : CoordinatesOf(pango_font_get_hb_font(font))) {
  // A bold italic face of the family "Sample" without a PostScript name becomes "Sample-700i". The
  // key is made only after this, because it may fall back on the name.
  if (name_.empty()) name_ = family_ + u'-' + IntegerText(weight_) + (italic_ ? u"i" : u"");
  key_ = KeyOf(font, name_);
}

std::optional<FontAxis> FontFace::Axis(hb_tag_t tag) const {
  const auto found = std::ranges::find(axes_, tag, &FontAxis::tag);
  return found == axes_.end() ? std::nullopt : std::optional(*found);
}

std::optional<float> FontFace::Coordinate(hb_tag_t tag) const {
  // An axis that isn't found gives an index equal to the number of axes, which the range check
  // turns into nothing.
  const auto index =
      static_cast<std::size_t>(std::ranges::find(axes_, tag, &FontAxis::tag) - axes_.begin());
  return index < coordinates_.size() ? std::optional(coordinates_[index]) : std::nullopt;
}

bool FontFace::AllowsEmbedding() const {
  // The whole usage field is compared, not one bit: 0x0002 forbids embedding, but 0x0006 does not.
  return (LicenceFlags(face_.get()) & kUsageMask) != kRestrictedUsage;
}

bool FontFace::AllowsSubsetting() const { return (LicenceFlags(face_.get()) & kNoSubsetting) == 0; }

WideView FontFace::FileExtension() const {
  // An absent table comes back as an empty blob, so its bytes tell whether the face has such
  // outlines.
  const hb_tag_t postScriptOutlines = HB_TAG('C', 'F', 'F', ' ');
  return BytesOf(hb_face_reference_table(face_.get(), postScriptOutlines)).empty() ? u".ttf"
                                                                                   : u".otf";
}

std::optional<std::string> FontFace::WholeFile() const {
  std::string bytes = BytesOf(hb_face_reference_blob(face_.get()));
  // A collection holds several faces in one file, so this face is taken out of it by making a
  // subset with every character that it maps.
  if (!bytes.empty() && !bytes.starts_with(kCollectionSignature)) return bytes;
  return Subset(face_.get(),
                [&](hb_set_t* kept, hb_set_t*) { hb_face_collect_unicodes(face_.get(), kept); });
}

std::optional<std::string> FontFace::SubsetFile(const Used& used) const {
  return Subset(
      face_.get(),
      [&](hb_set_t* characters, hb_set_t* glyphs) {
        for (const std::uint32_t character : used.characters) hb_set_add(characters, character);
        for (const std::uint32_t glyph : used.glyphs) hb_set_add(glyphs, glyph);
      },
      used.texts, used.instances);
}

void ObfuscateFont(std::string& file, std::string_view key) {
  // Besides leaving the file as it is, this keeps the remainder below from dividing by zero.
  if (key.empty()) return;
  for (std::size_t at = 0; at < std::min(file.size(), kObfuscatedBytes); ++at) {
    // The key repeats: with 20 bytes, byte 20 of the file meets the key's first byte again. Bytes
    // from 1040 on stay as they are.
    file[at] = static_cast<char>(file[at] ^ key[at % key.size()]);
  }
}

}  // namespace headless
