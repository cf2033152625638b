#include "headless/html/text_content.h"

#include "headless/html/boxes.h"
#include "headless/html/css_text.h"
#include "headless/html/link_addresses.h"
#include "headless/html/names.h"
#include "headless/html/set_lines.h"

namespace headless {
namespace {

void AddPiece(HtmlArticle& article, const LinePiece& piece, CHTMLNode& line) {
  if (!piece.font) {
    AddElement(
        line, u"span",
        {{u"class", WideString(kGapClass)}, {u"style", u"width: " + CssLength(piece.width)}});
    return;
  }
  const TextRun& run = *piece.run;
  const WideString address = run.link ? LinkAddress(article, *run.link) : WideString();
  CHTMLNode& element = AddElement(
      line, address.empty() ? u"span" : u"a",
      {{u"class",
        article.fonts.Use(piece.font, run.style, piece.text, piece.glyphs, article.styleSheet)}});
  if (!address.empty()) element.SetAttribute(u"href", address);
  AddText(element, piece.text);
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
    for (const LinePiece& piece : set.pieces) AddPiece(article, piece, line);
    // Copied text runs on from line to line, except here.
    if (set.endsParagraph) AddElement(line, u"br");
  }
}

}  // namespace headless
