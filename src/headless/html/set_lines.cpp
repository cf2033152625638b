/*
 * Breaks a laid-out text into lines of pieces that a browser can set one by one. SetLinesOf walks
 * the placed lines and Pango's lines in step; AddPieces cuts each glyph item at the borders of the
 * text's runs, and WordSpacing measures what justification has added. Pieces point into the text
 * and the layout, so both must outlive the result.
 */
#include "headless/html/set_lines.h"

#include <algorithm>

#include "headless/text/shaped_text.h"

namespace headless {
namespace {

constexpr char16_t kLineSeparator = u'\u2028';
constexpr char16_t kNoBreakSpace = u'\u00A0';

/// Wider than any line.
constexpr TWReal kEndlessWidth = 500'000;

// Pango lists the runs of a line as they are seen from left to right. Sorting by byte offset
// restores reading order where directions mix.
std::vector<const PangoGlyphItem*> InTextOrder(const PangoLayoutLine& line) {
  std::vector<const PangoGlyphItem*> glyphs;
  for (const GSList* link = line.runs; link; link = link->next) {
    glyphs.push_back(static_cast<const PangoGlyphItem*>(link->data));
  }
  std::ranges::sort(glyphs, {}, [](const PangoGlyphItem* some) { return some->item->offset; });
  return glyphs;
}

/// Those of `glyphs` that show the bytes from `start` to `end`.
std::vector<unsigned> GlyphsOfBytes(const PangoGlyphItem& glyphs, int start, int end) {
  std::vector<unsigned> found;
  const PangoGlyphString& string = *glyphs.glyphs;
  for (int index = 0; index < string.num_glyphs; ++index) {
    // Clusters count bytes from the start of their item: cluster 3 in an item at byte 10 is byte
    // 13. A ligature therefore belongs to the run that holds its first byte. The comparison with
    // PANGO_GLYPH_EMPTY leaves out empty glyphs and the marks for unknown characters, whose
    // numbers lie above it.
    const int byte = glyphs.item->offset + string.log_clusters[index];
    const PangoGlyph glyph = string.glyphs[index].glyph;
    if (byte >= start && byte < end && glyph < PANGO_GLYPH_EMPTY) {
      found.push_back(glyph);
    }
  }
  return found;
}

void AddPieces(const Text& text, const ShapedText& shaped, const PangoGlyphItem& glyphs,
               std::vector<LinePiece>& pieces) {
  const PangoItem& item = *glyphs.item;
  const char* bytes = pango_layout_get_text(shaped.layout.get());
  const int itemEnd = item.offset + item.length;
  // An item may span several runs, and a run several items. With an item from byte 4 to 12 and
  // runs that start at 0, 6 and 20, the pieces are 4 to 6 and 6 to 12. The entry after the last
  // run is read as its end.
  for (auto index = shaped.RunAt(item.offset); shaped.runStarts[index] < itemEnd; ++index) {
    const TextRun& run = text.runs[index];
    const int start = std::max(shaped.runStarts[index], item.offset);
    const int end = std::min(shaped.runStarts[index + 1], itemEnd);
    if (start >= end) continue;
    if (run.item || bytes[start] == '\t') {
      // Like items that follow each other share their glyphs, one each.
      const int width = pango_glyph_string_get_width(glyphs.glyphs) / item.num_chars;
      pieces.push_back(
          {.run = &run, .width = pango_units_to_double(width), .level = item.analysis.level});
    } else if (item.analysis.font) {
      WideString characters = FromUtf8({bytes + start, bytes + end});
      std::erase(characters, kLineSeparator);
      // Pango shows this hyphen without having it in the text, so it is added by hand, and only to
      // the piece that reaches the end of the item.
      if (end == itemEnd && (item.analysis.flags & PANGO_ANALYSIS_FLAG_NEED_HYPHEN) != 0) {
        characters += u'-';
      }
      std::vector<unsigned> shown = GlyphsOfBytes(glyphs, start, end);
      // Joins what Pango has split although run, font and level agree. Room has a null font, so
      // text never joins it.
      if (!pieces.empty() && pieces.back().run == &run &&
          pieces.back().font == item.analysis.font && pieces.back().level == item.analysis.level) {
        pieces.back().text += characters;
        pieces.back().glyphs.insert(pieces.back().glyphs.end(), shown.begin(), shown.end());
      } else {
        pieces.push_back({.run = &run,
                          .text = std::move(characters),
                          .font = item.analysis.font,
                          .glyphs = std::move(shown),
                          .level = item.analysis.level});
      }
    }
  }
}

/// Sets the line once more on its own, to see by how much it has been stretched.
TWReal WordSpacing(const SetLine& line) {
  Text plain;
  TWReal roomWidth = 0;
  for (const LinePiece& piece : line.pieces) {
    // Room adds its width here and only empty text to the copy, so tabs and anchored items are not
    // measured twice.
    plain.runs.push_back({.text = piece.text, .style = piece.run->style});
    roomWidth += piece.width;
  }
  // The spaces at which the line breaks take no room, in however many runs they stand.
  for (auto run = plain.runs.rbegin(); run != plain.runs.rend(); ++run) {
    while (run->text.ends_with(u' ')) run->text.pop_back();
    if (!run->text.empty()) break;
  }

  std::ptrdiff_t spaces = 0;
  for (const TextRun& run : plain.runs) {
    spaces += std::ranges::count(run.text, u' ') + std::ranges::count(run.text, kNoBreakSpace);
  }
  // Nothing can be stretched without spaces, and the division below needs at least one.
  if (spaces == 0) return 0;

  int width = 0;
  pango_layout_get_size(ShapeText(plain, kEndlessWidth, {}).layout.get(), &width, nullptr);
  const TWReal stretch = line.bounds.Width() - roomWidth - pango_units_to_double(width);
  return std::max<TWReal>(stretch, 0) / static_cast<TWReal>(spaces);
}

}  // namespace

std::vector<SetLine> SetLinesOf(const Text& text, const TextLayout& layout) {
  std::vector<SetLine> lines;
  if (layout.lines.empty()) return lines;

  const GSList* link = pango_layout_get_lines_readonly(layout.shaped->layout.get());
  for (const TextLine& placed : layout.lines) {
    // Each placed line uses up one of Pango's, even if it is skipped below, so there must be no
    // more placed lines than Pango has.
    const auto& shapedLine = *static_cast<const PangoLayoutLine*>(link->data);
    link = link->next;

    SetLine line{.bounds = placed.bounds,
                 .rightToLeft = shapedLine.resolved_dir == PANGO_DIRECTION_RTL};
    line.bounds.bottom = placed.baseline;
    // The link already points to the next line here; the last line of all also ends its paragraph.
    line.endsParagraph = !link || static_cast<PangoLayoutLine*>(link->data)->is_paragraph_start;
    for (const PangoGlyphItem* glyphs : InTextOrder(shapedLine)) {
      AddPieces(text, *layout.shaped, *glyphs, line.pieces);
    }
    if (line.pieces.empty()) continue;
    if (text.alignment == Text::Alignment::kJustify) line.wordSpacing = WordSpacing(line);
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace headless
