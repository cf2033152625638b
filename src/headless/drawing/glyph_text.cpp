#include "headless/drawing/glyph_text.h"

#include <unicode/normalizer2.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace headless {
namespace {

/// A character of a cluster, or one of its parts, and the glyph that the font gives it.
struct Piece {
  std::string text;
  std::optional<hb_codepoint_t> glyph;
  bool placed = false;
};

std::optional<hb_codepoint_t> NominalGlyph(hb_font_t* font, UChar32 character) {
  hb_codepoint_t glyph = 0;
  if (!font || !hb_font_get_nominal_glyph(font, character, &glyph)) return std::nullopt;
  return glyph;
}

std::string ToUtf8(const icu::UnicodeString& characters) {
  std::string bytes;
  characters.toUTF8String(bytes);
  return bytes;
}

/// The parts of `character` that shapers may put in its place, as Thai sara am or Bengali o.
std::vector<Piece> PartsOf(hb_font_t* font, UChar32 character) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* decomposer = icu::Normalizer2::getNFKDInstance(status);
  icu::UnicodeString parts;
  if (U_FAILURE(status) || !decomposer->getDecomposition(character, parts)) return {};
  std::vector<Piece> pieces;
  for (int32_t at = 0; at < parts.length(); at = parts.moveIndex32(at, 1)) {
    const UChar32 part = parts.char32At(at);
    pieces.push_back({ToUtf8(icu::UnicodeString(part)), NominalGlyph(font, part)});
  }
  return pieces;
}

/// Gives the glyphs at `order` (from first to last in the text) the characters of one cluster.
void Share(hb_font_t* font, std::string_view cluster, const PangoGlyphString& glyphs,
           const std::vector<int>& order, std::vector<std::string>& texts) {
  std::vector<Piece> pieces;
  for (std::size_t at = 0; at < cluster.size();) {
    const std::size_t start = at;
    UChar32 character = 0;
    U8_NEXT(cluster.data(), at, cluster.size(), character);
    pieces.push_back({std::string(cluster.substr(start, at - start)),
                      character < 0 ? std::nullopt : NominalGlyph(font, character)});
  }
  std::vector<bool> given(order.size());
  const auto place = [&](Piece& piece) {
    for (std::size_t index = 0; index < order.size(); ++index) {
      if (!given[index] && piece.glyph == glyphs.glyphs[order[index]].glyph) {
        texts[order[index]] = piece.text;
        given[index] = piece.placed = true;
        return;
      }
    }
  };
  for (Piece& piece : pieces) place(piece);
  // A character whose own glyph is not there may have been taken apart: its parts take its place
  // where one of them finds its glyph.
  for (std::size_t index = 0; index < pieces.size(); ++index) {
    if (pieces[index].placed) continue;
    std::vector<Piece> parts = PartsOf(font, g_utf8_get_char(pieces[index].text.c_str()));
    for (Piece& part : parts) place(part);
    if (std::ranges::none_of(parts, &Piece::placed)) continue;
    pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(index));
    pieces.insert(pieces.begin() + static_cast<std::ptrdiff_t>(index), parts.begin(), parts.end());
    index += parts.size() - 1;
  }
  // The rest, in their order, to the glyphs that have none, in theirs; the last takes what remains.
  std::size_t next = 0;
  std::optional<int> last;
  for (const Piece& piece : pieces) {
    if (piece.placed) continue;
    while (next < order.size() && given[next]) ++next;
    if (next < order.size()) last = order[next];
    if (!last) last = order.back();
    texts[*last] += piece.text;
    if (next < order.size()) given[next] = true;
  }
}

}  // namespace

std::vector<GlyphCluster> ClustersOfGlyphs(const char* text, PangoGlyphItem& glyphs) {
  const PangoItem& item = *glyphs.item;
  // Where the item's characters may be told apart. A shaper may give the parts of one character
  // to clusters of their own, but never parts of one of these.
  std::vector<PangoLogAttr> attrs(item.num_chars + 1);
  pango_get_log_attrs(text + item.offset, item.length, -1, item.analysis.language, attrs.data(),
                      static_cast<int>(attrs.size()));

  std::vector<GlyphCluster> clusters;
  std::optional<GlyphCluster> open;
  PangoGlyphItemIter cluster;
  for (gboolean more = pango_glyph_item_iter_init_start(&cluster, &glyphs, text); more;
       more = pango_glyph_item_iter_next_cluster(&cluster)) {
    // From right to left, the glyphs of the next characters come before these.
    const int first = std::min(cluster.start_glyph, cluster.end_glyph + 1);
    const int count = std::abs(cluster.end_glyph - cluster.start_glyph);
    if (!open) open = GlyphCluster{first, 0, {text + cluster.start_index, 0}};
    open->firstGlyph = std::min(open->firstGlyph, first);
    open->glyphCount += count;
    open->text = {open->text.data(),
                  static_cast<std::size_t>(text + cluster.end_index - open->text.data())};
    if (!attrs[cluster.end_char].is_cursor_position || open->glyphCount == 0) continue;
    clusters.push_back(*open);
    open.reset();
  }
  // An item of another font may hold the rest of the last grapheme.
  if (open && open->glyphCount > 0) clusters.push_back(*open);
  if (item.analysis.level % 2 != 0) std::ranges::reverse(clusters);
  return clusters;
}

std::vector<std::string> TextOfGlyphs(const char* text, PangoGlyphItem& glyphs) {
  const PangoGlyphString& string = *glyphs.glyphs;
  const PangoItem& item = *glyphs.item;
  std::vector<std::string> texts(string.num_glyphs);
  hb_font_t* font = item.analysis.font ? pango_font_get_hb_font(item.analysis.font) : nullptr;
  const bool backward = item.analysis.level % 2 != 0;
  for (const GlyphCluster& cluster : ClustersOfGlyphs(text, glyphs)) {
    if (cluster.glyphCount == 1) {
      texts[cluster.firstGlyph] = cluster.text;
      continue;
    }
    // From the first of the cluster's glyphs in the text to the last.
    std::vector<int> order(cluster.glyphCount);
    for (int index = 0; index < cluster.glyphCount; ++index) {
      order[index] = cluster.firstGlyph + (backward ? cluster.glyphCount - 1 - index : index);
    }
    Share(font, cluster.text, string, order, texts);
  }
  return texts;
}

}  // namespace headless
