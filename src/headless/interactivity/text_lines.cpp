#include "headless/interactivity/text_lines.h"

#include <algorithm>

#include "headless/document/model.h"
#include "headless/text/text_layout.h"

namespace headless {
namespace {

struct Column {
  TWRect area;
  std::vector<GlyphRun> runs;
};

/// None unless `item` is a text frame.
std::vector<Column> ComposeColumns(UIDRef item) {
  const auto* text = FindContent<Text>(item);
  if (!text) return {};
  const auto layout = LayOutText(*FindNode(item));

  std::vector<Column> columns;
  for (const TWRect& area : layout->columns) columns.push_back({area});

  std::vector<TextRange> unplaced = RunRanges(*text);
  for (const TextLine& line : layout->lines) {
    Column& column = columns[line.column];
    for (const TextSpan& span : line.spans) {
      const std::size_t start = unplaced[span.run].start;
      unplaced[span.run].start += text->runs[span.run].item ? 1 : span.text.size();
      // A link whose words change direction gets a box for each piece, and none over the words
      // that stand between them.
      for (const TextPiece& piece : span.pieces) {
        column.runs.push_back({{start + piece.start, piece.length},
                               piece.bounds.Moved(-column.area.left, -column.area.top)});
      }
    }
  }
  return columns;
}

/// The pieces of a line stand from left to right, which need not be the order of their text.
TextRange SpanOf(const std::vector<GlyphRun>& runs) {
  if (runs.empty()) return {};
  std::size_t start = runs.front().range.start;
  std::size_t end = runs.front().range.End();
  for (const GlyphRun& run : runs) {
    start = std::min(start, run.range.start);
    end = std::max(end, run.range.End());
  }
  return {start, end - start};
}

}  // namespace

std::vector<TextRange> RunRanges(const Text& text) {
  std::vector<TextRange> ranges;
  for (const TextRun& run : text.runs) {
    ranges.push_back({ranges.empty() ? 0 : ranges.back().End(), run.item ? 1 : run.text.size()});
  }
  return ranges;
}

std::vector<TextFrame> TextLines::GetFrames(UIDRef item) const {
  std::vector<TextFrame> frames;
  for (const Column& column : ComposeColumns(item)) {
    frames.push_back({item, frames.size(), SpanOf(column.runs), column.area});
  }
  return frames;
}

std::vector<GlyphRun> TextLines::GetGlyphRuns(const TextFrame& frame) const {
  std::vector<Column> columns = ComposeColumns(frame.item);
  if (frame.column >= columns.size()) return {};
  return std::move(columns[frame.column].runs);
}

}  // namespace headless
