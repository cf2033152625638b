/*
 * Turns a placed item into an element of the page, with its contents inside. AddBox makes the box
 * with its classes and link, learns the export mode, and fills the box either through AddWholeItem
 * or with live content. Live content comes back to AddBox for each child, so nested items become
 * nested boxes. Opacity and a rectangle's fill belong to the box itself and go into the item's
 * rule instead of the markup.
 */
#include "headless/html/item_content.h"

#include "headless/document/node_geometry.h"
#include "headless/html/boxes.h"
#include "headless/html/css_text.h"
#include "headless/html/link_addresses.h"
#include "headless/html/media_content.h"
#include "headless/html/names.h"
#include "headless/html/picture_content.h"
#include "headless/html/text_content.h"
#include "headless/html/web_content.h"

namespace headless {
namespace {

WideString Classes(const std::vector<WideView>& names) {
  return Join({names.begin(), names.end()}, u" ");
}

void AddChildren(HtmlArticle& article, const PlacedItem& item, CHTMLNode& content) {
  for (const PlacedItem* child : item.children) AddBox(article, *child, content);
}

/// A shadow, because browsers round the width of a border to whole pixels.
void AddRectangleStroke(const Node& frame, const Stroke& stroke, CHTMLNode& content) {
  // The element takes the painted bounds and the inset shadow grows inwards from their edge, so
  // the stroke ends where the painted frame ends.
  const WideString style = PlaceStyle(InBox(frame, BoundsOf(frame, BoundsKind::kPainted))) +
                           u"; box-shadow: inset 0 0 0 " + CssLength(stroke.weight) + u' ' +
                           CssColor(stroke.color);
  AddElement(content, u"div", {{u"class", WideString(kPlacedClass)}, {u"style", style}});
}

void AddFrame(HtmlArticle& article, const PlacedItem& item, CHTMLNode& content) {
  const Node& node = *item.node;
  const Frame& frame = *node.As<Frame>();
  const bool round = frame.shape == Frame::Shape::kEllipse;

  // A background colour would fill the whole rectangle of the box, so an ellipse gets its fill as
  // a shape. It is appended before the clip, to lie behind the content.
  if (frame.fill && round) AddShapeFill(article, node, content);
  if (frame.fill && !round) item.rule->AddProperty(u"background-color", CssColor(*frame.fill));

  // The clip holds the media and the children but not the stroke. That is appended after it, so
  // that it is neither cut off nor covered by them.
  if (!node.children.empty()) {
    std::vector classes = {kPlacedClass, kClipClass};
    if (round) classes.push_back(kRoundClass);
    CHTMLNode& clip = AddElement(content, u"div", {{u"class", Classes(classes)}});
    if (const Node* media = MediaIn(node)) AddMedia(article, *media, clip);
    AddChildren(article, item, clip);
  }

  if (!frame.stroke || frame.stroke->weight <= 0) return;
  if (round) {
    AddShapeStroke(article, node, content);
  } else {
    AddRectangleStroke(node, *frame.stroke, content);
  }
}

void AddLiveContent(HtmlArticle& article, const PlacedItem& item, CHTMLNode& content) {
  const Node& node = *item.node;
  if (node.properties->opacity < 1) {
    item.rule->AddProperty(u"opacity", CssNumber(node.properties->opacity));
  }
  // Returns here because AddFrame adds the children itself, inside the clip. Going on would add
  // them a second time.
  if (node.kind == ItemKind::kFrame) return AddFrame(article, item, content);
  if (node.kind == ItemKind::kImage) AddPlacedImage(article, node, content);
  if (node.kind == ItemKind::kText) AddTextLines(article, node, content);
  if (node.kind == ItemKind::kHtml) AddWebContent(article, node, content);
  AddChildren(article, item, content);
}

HtmlExportMode ModeOf(HtmlArticle& article, const PlacedItem& item) {
  const Node& node = *item.node;
  // A mode that the item already carries wins, and the extensions are asked only about page items.
  if (item.mode || !IsPageItem(node.kind)) return item.mode.value_or(HtmlExportMode::kDefault);
  return article.extensions.GetItemExportMode(
      {node.Ref(), MediaIn(node) ? HtmlItemType::kMedia : HtmlItemType::kOther});
}

/// A link on the run of an anchored item is that item's.
const std::optional<Hyperlink>& LinkOf(const Node& item) {
  if (!item.properties->link && item.IsAnchored()) {
    for (const TextRun& run : item.parent->As<Text>()->runs) {
      // A run that anchors an item holds its index among the children of the text, so comparing
      // nodes finds the run of this one.
      if (run.item && item.parent->children[*run.item] == &item) return run.link;
    }
  }
  return item.properties->link;
}

CHTMLNode& AddEmptyBox(const HtmlArticle& article, const Node& item, CHTMLNode& parent) {
  const WideString boxClass = BoxClass(item);
  std::vector<WideView> classes = {kPlacedClass, boxClass};
  if (item.kind == ItemKind::kButton) classes.push_back(kButtonClass);

  const auto& link = LinkOf(item);
  // An address can be empty although there is a link, as for a page that is not exported. The box
  // is then a plain div, not an anchor that leads nowhere.
  const WideString address = link ? LinkAddress(article, *link) : WideString();
  CHTMLNode& box =
      AddElement(parent, address.empty() ? u"div" : u"a", {{u"class", Classes(classes)}});
  if (!address.empty()) box.SetAttribute(u"href", address);
  if (const WideString& alt = item.properties->alt; !alt.empty() && item.kind != ItemKind::kImage) {
    box.SetAttribute(u"aria-label", alt);
  }
  return box;
}

}  // namespace

void AddBox(HtmlArticle& article, const PlacedItem& item, CHTMLNode& parent) {
  const Node& node = *item.node;
  CHTMLNode& box = AddEmptyBox(article, node, parent);
  const HtmlExportMode mode = ModeOf(article, item);

  // The order matters: the extension is called only in object mode, and the children are looked at
  // after it had its chance to add some. Content goes into the last child, or into the box itself
  // if the extension declined or added nothing.
  const bool hasObject = mode == HtmlExportMode::kObject &&
                         article.extensions.CreateObjectNodes(node.Ref(), box) &&
                         !box.GetChildren().empty();
  CHTMLNode& content = hasObject ? *box.GetChildren().back() : box;
  if (item.flattened || mode == HtmlExportMode::kFlattened) {
    AddWholeItem(article, node, content);
  } else {
    AddLiveContent(article, item, content);
  }
  // Runs when the box has its content, and also where no object nodes were made.
  if (mode == HtmlExportMode::kObject) article.extensions.ApplyItemObjectClass(node.Ref(), box);
}

}  // namespace headless
