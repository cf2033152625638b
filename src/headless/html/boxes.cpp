#include "headless/html/boxes.h"

#include "headless/document/node_geometry.h"
#include "headless/html/css_text.h"
#include "headless/html/names.h"

namespace headless {
namespace {

WideString Selector(WideView className) { return u'.' + WideString(className); }

}  // namespace

TWRect BoxPlace(const Node& item) {
  const TWRect& bounds = item.properties->bounds;
  const bool onPage = item.parent->kind == ItemKind::kPage;
  const TWPoint origin =
      (onPage ? InnerToSpread(item) : InnerToParent(item)).Transform(bounds.LeftTop());
  return InBox(onPage ? *item.parent->parent : *item.parent,
               TWRect::FromSize(origin.x, origin.y, bounds.Width(), bounds.Height()));
}

TWMatrix BoxTransform(const Node& item) {
  const TWMatrix& matrix = item.properties->transform;
  return {matrix.a, matrix.b, matrix.c, matrix.d, 0, 0};
}

TWRect InBox(const Node& item, const TWRect& area) {
  return area.Moved(-item.properties->bounds.left, -item.properties->bounds.top);
}

TWRect PagePlace(const Node& page) {
  return InBox(*page.parent, InnerToSpread(page).Transform(page.properties->bounds));
}

CHTMLNode& AddBoxRule(CHTMLNode& styleSheet, const Node& item) {
  CHTMLNode& rule = AddRule(styleSheet, BoxSelector(item), PlaceProperties(BoxPlace(item)));
  if (const TWMatrix matrix = BoxTransform(item); matrix != TWMatrix{}) {
    rule.AddProperty(u"transform", CssMatrix(matrix));
  }
  return rule;
}

void AddStandingRules(CHTMLNode& styleSheet) {
  AddRule(styleSheet, u"body", {{u"margin", u"0"}, {u"-webkit-text-size-adjust", u"none"}});
  AddRule(styleSheet, Selector(kSpreadClass),
          {{u"position", u"relative"}, {u"overflow", u"hidden"}, {u"background", u"#ffffff"}});

  // A box may be empty where it covers text or a link, so it lets the pointer through.
  AddRule(
      styleSheet, Selector(kPlacedClass),
      {{u"position", u"absolute"}, {u"transform-origin", u"0 0"}, {u"pointer-events", u"none"}});
  AddRule(styleSheet, Selector(kButtonClass) + u", a" + Selector(kPlacedClass),
          {{u"pointer-events", u"auto"}});
  AddRule(styleSheet, u"audio, video, iframe",
          {{u"position", u"absolute"}, {u"border", u"none"}, {u"pointer-events", u"auto"}});

  // A browser's sound controls would cover the poster that stands before them.
  AddRule(styleSheet, u"img + audio:not(:hover):not(:focus)", {{u"opacity", u"0"}});

  AddRule(styleSheet, Selector(kClipClass),
          {{u"width", u"100%"}, {u"height", u"100%"}, {u"overflow", u"hidden"}});
  AddRule(styleSheet, Selector(kRoundClass), {{u"border-radius", u"50%"}});

  // A line ends at its baseline. Nothing in it has height but the strut before it, which stands on
  // the baseline and so keeps it there whatever a browser makes of the fonts' metrics.
  AddRule(styleSheet, Selector(kLineClass),
          {{u"position", u"absolute"},
           {u"font-size", u"0"},
           {u"line-height", u"0"},
           {u"white-space", u"pre"},
           {u"text-rendering", u"geometricPrecision"},
           {u"pointer-events", u"auto"}});
  AddRule(styleSheet, Selector(kLineClass) + u"::before",
          {{u"content", CssString({})}, {u"display", u"inline-block"}, {u"height", u"100%"}});
  AddRule(styleSheet, Selector(kGapClass), {{u"display", u"inline-block"}});
  // Text of both directions in a line comes in the order that the page shows it: a piece with a
  // direction stands in it as that direction has it, and an embedding orders its pieces alike.
  AddRule(styleSheet, Selector(kLineClass) + u" [dir]", {{u"unicode-bidi", u"isolate-override"}});
  AddRule(styleSheet, Selector(kLineClass) + u' ' + Selector(kEmbeddingClass),
          {{u"unicode-bidi", u"isolate"}});
}

}  // namespace headless
