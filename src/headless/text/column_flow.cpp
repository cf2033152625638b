#include "headless/text/column_flow.h"

#include <algorithm>

#include "headless/text/shaped_text.h"

namespace headless {
namespace {

TWReal ToPoints(int units) { return pango_units_to_double(units); }

std::vector<TWRect> DivideIntoColumns(const Text& text, const TWRect& bounds) {
  const int count = text.columns;
  const TWReal width = (bounds.Width() - (count - 1) * text.gutter) / count;
  std::vector<TWRect> columns;
  for (int index = 0; index < count && width > 0; ++index) {
    columns.push_back(TWRect::FromSize(bounds.left + index * (width + text.gutter), bounds.top,
                                       width, bounds.Height()));
  }
  return columns;
}

/// One of Pango's lines, measured from the left of its column and from its baseline.
struct ShapedLine {
  PangoLayoutLine* line = nullptr;
  TWReal left = 0;
  TWReal width = 0;
  TWReal ascent = 0;
  TWReal descent = 0;

  int Start() const { return line->start_index; }
  int End() const { return line->start_index + line->length; }
};

ShapedLine CurrentLine(PangoLayoutIter* iterator) {
  PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iterator);
  PangoRectangle own;
  PangoRectangle aligned;
  pango_layout_line_get_extents(line, nullptr, &own);
  pango_layout_iter_get_line_extents(iterator, nullptr, &aligned);
  return {line, ToPoints(aligned.x), ToPoints(own.width), -ToPoints(own.y),
          ToPoints(own.y) + ToPoints(own.height)};
}

/// `line`, narrowed to where those bytes of it stand.
TWRect BoundsOfBytes(const ShapedLine& shaped, int start, int end, TWRect line) {
  int* ranges = nullptr;
  int count = 0;
  pango_layout_line_get_x_ranges(shaped.line, start, end, &ranges, &count);
  const TWReal columnLeft = line.left - shaped.left;
  line.right = line.left;
  if (count > 0) {
    // Text of mixed directions has several ranges, from left to right.
    line.left = columnLeft + ToPoints(ranges[0]);
    line.right = columnLeft + ToPoints(ranges[2 * count - 1]);
  }
  g_free(ranges);
  return line;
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
  for (auto run = shaped_.RunAt(shaped.Start()); shaped_.runStarts[run] < shaped.End(); ++run) {
    if (text_.runs[run].item) return true;
  }
  return false;
}

std::optional<TextLine> ColumnFlow::FindRoom(const ShapedLine& shaped) const {
  std::size_t column = 0;
  if (!layout_.lines.empty()) {
    const TextLine& previous = layout_.lines.back();
    const TWReal clear = previous.bounds.bottom + shaped.ascent;
    TWReal baseline = text_.leading ? previous.baseline + *text_.leading : clear;
    if (HasAnchoredItem(shaped)) baseline = std::max(baseline, clear);
    if (baseline + shaped.descent <= layout_.columns[previous.column].bottom + kTolerance) {
      return TextLine{.column = previous.column, .baseline = baseline};
    }
    column = previous.column + 1;
  }
  // A column's first line may hang its descenders out, so that a snug frame is not left empty.
  if (column == layout_.columns.size() ||
      shaped.ascent > layout_.columns[column].Height() + ToPoints(1)) {
    return std::nullopt;
  }
  return TextLine{.column = column, .baseline = layout_.columns[column].top + shaped.ascent};
}

void ColumnFlow::AddSpans(const ShapedLine& shaped, TextLine& line) {
  const char* bytes = pango_layout_get_text(shaped_.layout.get());
  for (auto run = shaped_.RunAt(shaped.Start()); shaped_.runStarts[run] < shaped.End(); ++run) {
    const int start = std::max(shaped_.runStarts[run], shaped.Start());
    const int end = std::min(shaped_.runStarts[run + 1], shaped.End());
    if (start >= end) continue;

    TextSpan span{.run = run, .bounds = BoundsOfBytes(shaped, start, end, line.bounds)};
    if (const auto item = text_.runs[run].item) {
      const TWRect& box = anchorBoxes_[*item];
      const TWPoint shift{span.bounds.left - box.left, line.baseline - box.bottom};
      layout_.anchorShifts[*item] = shift;
      span.bounds = box.Moved(shift.x, shift.y);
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
    origin.x += ToPoints(pango_glyph_string_get_width(glyphs->glyphs));
  }
}

}  // namespace

TextLayout FlowText(const Text& text, const TWRect& bounds,
                    const std::vector<TWRect>& anchorBoxes) {
  TextLayout layout{.columns = DivideIntoColumns(text, bounds)};
  layout.anchorShifts.resize(anchorBoxes.size());
  const auto shaped = std::make_shared<ShapedText>();
  layout.shaped = shaped;
  if (layout.columns.empty() || text.runs.empty()) return layout;

  *shaped = ShapeText(text, layout.columns.front().Width(), anchorBoxes);
  const std::unique_ptr<PangoLayoutIter, decltype(&pango_layout_iter_free)> iterator(
      pango_layout_get_iter(shaped->layout.get()), pango_layout_iter_free);
  ColumnFlow flow(text, anchorBoxes, layout, *shaped);
  while (flow.Add(CurrentLine(iterator.get())) && pango_layout_iter_next_line(iterator.get())) {
  }
  return layout;
}

}  // namespace headless
