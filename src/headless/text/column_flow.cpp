/*
 * Lays text out in the columns of a frame: the whole text is shaped once as a single endless
 * column, as wide as one of the frame's, and its lines are then dealt out in order. Each line's
 * place follows from the line added before it, so they must come from first to last. The first
 * line without room ends the work, and all characters from its start on are counted as hidden. The
 * returned layout shares ownership of the shaped text, since its glyph runs point into Pango's own
 * items.
 */
#include "headless/text/column_flow.h"

#include <algorithm>

#include "headless/text/shaped_line.h"
#include "headless/text/shaped_text.h"

namespace headless {
namespace {

TWReal ToPoints(int units) { return pango_units_to_double(units); }

/// Without the breaks between lines and paragraphs: those that Pango breaks at, for it shows other
/// controls, such as a form feed, as boxes for their codes.
std::size_t CountCharacters(std::string_view utf8) {
  constexpr gunichar kBreaks[] = {'\n', '\r', 0x2028, 0x2029};
  std::size_t count = 0;
  for (const char* at = utf8.data(); at < utf8.data() + utf8.size(); at = g_utf8_next_char(at)) {
    if (std::ranges::count(kBreaks, g_utf8_get_char(at)) == 0) ++count;
  }
  return count;
}

std::vector<TWRect> DivideIntoColumns(const Text& text, const TWRect& bounds) {
  const int count = text.columns;
  // The gutters stand only between columns: a width of 320 with three columns and a gutter of 10
  // gives (320 - 20) / 3 = 100, with left edges at 0, 110 and 220.
  const TWReal width = (bounds.Width() - (count - 1) * text.gutter) / count;
  std::vector<TWRect> columns;
  // Gutters that use up the whole width leave no columns, which FlowText takes as no room for any
  // text.
  for (int index = 0; index < count && width > 0; ++index) {
    columns.push_back(TWRect::FromSize(bounds.left + index * (width + text.gutter), bounds.top,
                                       width, bounds.Height()));
  }
  return columns;
}

/// Deals the lines of one endless column out to the frame's columns.
class ColumnFlow {
 public:
  ColumnFlow(const Text& text, const std::vector<TWRect>& anchorBoxes, TextLayout& layout,
             ShapedText& shaped)
      : text_(text), anchorBoxes_(anchorBoxes), layout_(layout), shaped_(shaped) {}

  /// False when there is no room left.
  bool Add(const ShapedLine& shaped);

 private:
  bool HasAnchoredItem(const ShapedLine& shaped) const;
  /// The column and the baseline for the next line.
  std::optional<TextLine> FindRoom(const ShapedLine& shaped) const;
  void AddSpans(const ShapedLine& shaped, TextLine& line);
  void AddGlyphs(const ShapedLine& shaped, const TextLine& line);

  const Text& text_;
  const std::vector<TWRect>& anchorBoxes_;
  TextLayout& layout_;
  ShapedText& shaped_;
};

bool ColumnFlow::Add(const ShapedLine& shaped) {
  std::optional<TextLine> line = FindRoom(shaped);
  // Nothing has been written to the layout yet, so a line without room leaves no trace in it.
  if (!line) return false;
  line->bounds = TWRect::FromSize(layout_.columns[line->column].left + shaped.left,
                                  line->baseline - shaped.ascent, shaped.width,
                                  shaped.ascent + shaped.descent);
  AddSpans(shaped, *line);
  AddGlyphs(shaped, *line);
  layout_.lines.push_back(std::move(*line));
  return true;
}

bool ColumnFlow::HasAnchoredItem(const ShapedLine& shaped) const {
  // Walks the runs that share bytes with the line. runStarts needs an entry for the end of the
  // text after the last run: it stops this loop on the last line, and AddSpans reads it as the
  // last run's end.
  for (auto run = shaped_.RunAt(shaped.Start()); shaped_.runStarts[run] < shaped.End(); ++run) {
    if (text_.runs[run].item) return true;
  }
  return false;
}

std::optional<TextLine> ColumnFlow::FindRoom(const ShapedLine& shaped) const {
  std::size_t column = 0;
  if (!layout_.lines.empty()) {
    const TextLine& previous = layout_.lines.back();
    // The baseline at which the line's top just touches the bottom of the line above.
    const TWReal clear = previous.bounds.bottom + shaped.ascent;
    TWReal baseline = text_.leading ? previous.baseline + *text_.leading : clear;
    // Fixed leading may let lines of text overlap, but not an anchored item. With a previous
    // baseline of 100, a bottom of 103, leading of 12 and an ascent of 40, the baseline moves from
    // 112 to 143.
    if (HasAnchoredItem(shaped)) baseline = std::max(baseline, clear);
    if (baseline + shaped.descent <= layout_.columns[previous.column].bottom + kTolerance) {
      return TextLine{.column = previous.column, .baseline = baseline};
    }
    // Text never returns to an earlier column. Only the next one is tried, as all have the same
    // height and a line too tall for it would fit none of the others.
    column = previous.column + 1;
  }
  // A column's first line may hang its descenders out, so that a snug frame is not left empty.
  if (column == layout_.columns.size() ||
      shaped.ascent > layout_.columns[column].Height() + ToPoints(1)) {
    return std::nullopt;
  }
  // Leading plays no part at the top of a column, where the ascent alone sets the baseline.
  return TextLine{.column = column, .baseline = layout_.columns[column].top + shaped.ascent};
}

void ColumnFlow::AddSpans(const ShapedLine& shaped, TextLine& line) {
  const char* bytes = pango_layout_get_text(shaped_.layout.get());
  for (auto run = shaped_.RunAt(shaped.Start()); shaped_.runStarts[run] < shaped.End(); ++run) {
    // A run may begin or end on other lines: of a run over bytes 10 to 30, a line over bytes 20 to
    // 50 takes 20 to 30.
    const int start = std::max(shaped_.runStarts[run], shaped.Start());
    const int end = std::min(shaped_.runStarts[run + 1], shaped.End());
    // An empty run shows nothing and gets no span.
    if (start >= end) continue;

    TextSpan span{.run = run, .pieces = PiecesOfBytes(shaped, start, end, line.bounds)};
    // There is at least one piece, and they come from left to right, so the first and the last
    // give the outer edges. Gaps between pieces fall within these bounds.
    span.bounds = span.pieces.front().bounds;
    span.bounds.right = span.pieces.back().bounds.right;
    if (const auto item = text_.runs[run].item) {
      const TWRect& box = anchorBoxes_[*item];
      // Sets the item's bottom left corner on the baseline where its span starts: a box with left
      // 10 and bottom 50, for a span at 200 on baseline 120, moves by (190, 70).
      const TWPoint shift{span.bounds.left - box.left, line.baseline - box.bottom};
      // An item whose line finds no room keeps the entry that FlowText's resize gave it.
      layout_.anchorShifts[*item] = shift;
      span.bounds = box.Moved(shift.x, shift.y);
      span.pieces = {{.length = 1, .bounds = span.bounds}};
    } else {
      span.text = FromUtf8({bytes + start, bytes + end});
    }
    line.spans.push_back(std::move(span));
  }
}

void ColumnFlow::AddGlyphs(const ShapedLine& shaped, const TextLine& line) {
  TWPoint origin{line.bounds.left, line.baseline};
  for (const GSList* link = shaped.line->runs; link; link = link->next) {
    auto* glyphs = static_cast<PangoGlyphItem*>(link->data);
    const TextRun& run = text_.runs[shaped_.RunAt(glyphs->item->offset)];
    if (!run.item) shaped_.glyphRuns.push_back({glyphs, origin, run.style.color, run.style.size});
    // Runs of anchored items advance too, though they add no glyphs; otherwise the text after an
    // item would be drawn over it.
    origin.x += ToPoints(pango_glyph_string_get_width(glyphs->glyphs));
  }
}

}  // namespace

TextLayout FlowText(const Text& text, const TWRect& bounds,
                    const std::vector<TWRect>& anchorBoxes) {
  TextLayout layout{.columns = DivideIntoColumns(text, bounds)};
  layout.anchorShifts.resize(anchorBoxes.size());
  const auto shaped = std::make_shared<ShapedText>();
  // Shared before it is filled, so that the early returns below also give a layout that has a
  // shaped text, though an empty one.
  layout.shaped = shaped;
  if (text.runs.empty()) return layout;
  if (layout.columns.empty()) {
    for (const TextRun& run : text.runs) {
      // An anchored item counts as one character, as it does in its span.
      layout.hiddenCharacters += run.item ? 1 : CountCharacters(ToUtf8(run.text));
    }
    return layout;
  }

  *shaped = ShapeText(text, layout.columns.front().Width(), anchorBoxes);
  const std::string_view bytes = pango_layout_get_text(shaped->layout.get());
  const std::unique_ptr<PangoLayoutIter, decltype(&pango_layout_iter_free)> iterator(
      pango_layout_get_iter(shaped->layout.get()), pango_layout_iter_free);
  ColumnFlow flow(text, anchorBoxes, layout, *shaped);
  do {
    const ShapedLine line = MeasureLine(iterator.get(), text.alignment);
    if (!flow.Add(line)) {
      // Counts to the end of the text, not just of this line: a shorter line further on is not
      // tried, as that would leave a hole in the text.
      layout.hiddenCharacters =
          CountCharacters(bytes.substr(static_cast<std::size_t>(line.Start())));
      break;
    }
  } while (pango_layout_iter_next_line(iterator.get()));
  return layout;
}

}  // namespace headless
