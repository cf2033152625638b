#include "headless/html/text_content.h"

#include <algorithm>

#include "headless/html/boxes.h"
#include "headless/html/css_text.h"
#include "headless/html/link_addresses.h"
#include "headless/html/names.h"
#include "headless/html/set_lines.h"

namespace headless {
namespace {

WideView Direction(int level) { return level % 2 == 0 ? u"ltr" : u"rtl"; }

/// Returns the element that holds the piece.
CHTMLNode& AddPiece(HtmlArticle& article, const LinePiece& piece, CHTMLNode& line) {
  if (!piece.font) {
    return AddElement(
        line, u"span",
        {{u"class", WideString(kGapClass)}, {u"style", u"width: " + CssLength(piece.width)}});
  }
  const TextRun& run = *piece.run;
  const WideString address = run.link ? LinkAddress(article, *run.link) : WideString();
  CHTMLNode& element = AddElement(
      line, address.empty() ? u"span" : u"a",
      {{u"class",
        article.fonts.Use(piece.font, run.style, piece.text, piece.glyphs, article.styleSheet)}});
  if (!address.empty()) element.SetAttribute(u"href", address);
  AddText(element, piece.text);
  return element;
}

/// Appends the pieces from `begin` to `end`, which stand within an embedding of `level`, so that
/// a browser shows them in the order of the page. A browser that sees the line alone, and not the
/// rest of its paragraph, may order its numbers and neutral characters otherwise.
void AddInPageOrder(HtmlArticle& article, std::vector<LinePiece>::const_iterator begin,
                    std::vector<LinePiece>::const_iterator end, int level, CHTMLNode& parent) {
  for (auto at = begin; at != end;) {
    if (at->level <= level) {
      AddPiece(article, *at, parent).SetAttribute(u"dir", WideString(Direction(at->level)));
      ++at;
      continue;
    }
    const auto deeper =
        std::find_if(at, end, [&](const LinePiece& piece) { return piece.level <= level; });
    CHTMLNode& embedding = AddElement(
        parent, u"span",
        {{u"class", WideString(kEmbeddingClass)}, {u"dir", WideString(Direction(level + 1))}});
    AddText(embedding, {});
    AddInPageOrder(article, at, deeper, level + 1, embedding);
    at = deeper;
  }
}

}  // namespace

void AddTextLines(HtmlArticle& article, const Node& frame, CHTMLNode& content) {
  const auto layout = LayOutText(frame);
  for (const SetLine& set : SetLinesOf(*frame.As<Text>(), *layout)) {
    WideString style = PlaceStyle(InBox(frame, set.bounds));
    if (set.wordSpacing > 0) style += u"; word-spacing: " + CssLength(set.wordSpacing);
    CHTMLNode& line =
        AddElement(content, u"div", {{u"class", WideString(kLineClass)}, {u"style", style}});
    if (set.rightToLeft) line.SetAttribute(u"dir", u"rtl");

    // The writer indents nothing within an element that has text.
    AddText(line, {});
    const int level = set.rightToLeft ? 1 : 0;
    if (std::ranges::all_of(set.pieces,
                            [&](const LinePiece& piece) { return piece.level == level; })) {
      for (const LinePiece& piece : set.pieces) AddPiece(article, piece, line);
    } else {
      AddInPageOrder(article, set.pieces.begin(), set.pieces.end(), level, line);
    }
    // Copied text runs on from line to line, except here.
    if (set.endsParagraph) AddElement(line, u"br");
  }
}

}  // namespace headless
