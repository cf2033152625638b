/*
 * Writes the layouts of a document as nested elements: layouts, their spreads, and in each spread
 * its pages followed by the items. Before a spread's items are written, BuildPage makes the
 * template document of each of its pages, with placed items, state rules and triggers. WriteSpread
 * then looks the items up in those trees and has AddBox write them. The style sheet and the set of
 * exported pages are shared through the article.
 */
#include "headless/html/layout_writer.h"

#include "headless/drawing/stacking.h"
#include "headless/html/boxes.h"
#include "headless/html/css_text.h"
#include "headless/html/item_content.h"
#include "headless/html/names.h"
#include "headless/html/state_rules.h"
#include "headless/html/triggers.h"
#include "host/html_effects.h"
#include "host/progress.h"

namespace headless {
namespace {

// Each is a class, and a word of the media query "orientation".
constexpr WideView kPortrait = u"portrait";
constexpr WideView kLandscape = u"landscape";

WideView OrientationOf(const Model& model, const DocumentLayout& layout) {
  // The first page stands for the whole layout. A square page counts as portrait, as it does in
  // the media query, and so does one that is wider by no more than kTolerance.
  const TWRect& page = model.pages[layout.firstPage]->properties->bounds;
  return page.Width() <= page.Height() + kTolerance ? kPortrait : kLandscape;
}

void HideWhenTurnedTo(WideView orientation, WideView hidden, CHTMLNode& styleSheet) {
  CHTMLNode& query =
      AddBlock(styleSheet, u"media", u"query", u"(orientation: " + WideString(orientation) + u")");
  AddRule(query, u'.' + WideString(hidden), {{u"display", u"none"}});
}

}  // namespace

ErrorCode LayoutWriter::Write(std::span<const DocumentLayout> layouts, CHTMLNode& body) {
  const Model& model = article_.document.GetModel();
  // The set must be complete before the first box is written: a link on an early page may lead to
  // a later one, and a page that is not in the set gets no address.
  for (const DocumentLayout& layout : layouts) {
    for (int page = 0; page < layout.pageCount; ++page) {
      article_.pages.insert(layout.firstPage + page);
    }
  }

  CHTMLNode& styleSheet = article_.styleSheet;
  AddStandingRules(styleSheet);
  // Handlers search the style sheet for each overlay, so it must not grow with the article.
  const CHTMLNode& lastStandingRule = *styleSheet.GetChildren().back();
  // Collects the rules of each finished spread, which leaves only the standing rules in the style
  // sheet for the next one.
  auto finishedRules = std::make_unique<CHTMLNode>();

  std::set<WideView> orientations;
  for (const DocumentLayout& layout : layouts) {
    article_.extensions.BeginLayout();
    const WideView orientation = *orientations.insert(OrientationOf(model, layout)).first;
    CHTMLNode& element = AddElement(
        body, u"div", {{u"class", WideString(orientation)}, {u"data-layout", layout.name}});
    for (int spread = 0; spread < layout.spreadCount; ++spread) {
      BROD_TRY(WriteSpread(*model.spreads[layout.firstSpread + spread], element));
      styleSheet.MoveChildrenAfter(lastStandingRule, *finishedRules);
    }
    article_.extensions.EndLayout();
  }
  styleSheet.Append(std::move(finishedRules));

  // With a single orientation nothing is hidden, so the article still shows when the device is
  // turned. With both, a portrait screen hides the landscape layouts and the other way round.
  if (orientations.size() > 1) {
    HideWhenTurnedTo(kPortrait, kLandscape, styleSheet);
    HideWhenTurnedTo(kLandscape, kPortrait, styleSheet);
  }
  return kSuccess;
}

/// The items are not within the elements of their pages, for they may reach onto the next one.
ErrorCode LayoutWriter::WriteSpread(const Node& spread, CHTMLNode& layout) {
  const TWRect& bounds = spread.properties->bounds;
  const WideString size =
      u"width: " + CssLength(bounds.Width()) + u"; height: " + CssLength(bounds.Height());
  CHTMLNode& element =
      AddElement(layout, u"div", {{u"class", WideString(kSpreadClass)}, {u"style", size}});

  std::map<const Node*, PageTree> pages;
  // All pages of the spread are built before any item is written, because the items come in the
  // stacking order of the spread, where those of different pages can alternate.
  for (const Node* page : spread.children) {
    BROD_TRY(host::CheckCancelled());
    pages.emplace(page, BuildPage(*page));
    AddElement(element, u"div",
               {{u"id", PageId(*page->index)},
                {u"class", WideString(kPlacedClass)},
                {u"style", PlaceStyle(PagePlace(*page))}});
  }
  for (const Node* item : ItemsBackToFront(spread)) {
    const PageTree& page = pages.at(item->page);
    // Items that are not in the tree of their page get no box.
    if (page.Has(item)) AddBox(article_, page.itemsByNode.at(item), element);
    // Failures to write a file are only noted in the folders, so this is where they stop the
    // export.
    BROD_TRY(article_.folders.Status());
  }
  return kSuccess;
}

PageTree LayoutWriter::BuildPage(const Node& page) {
  const WideString id = PageId(*page.index);
  CHTMLNode& root = AddBlock(templates_, Loom::kPageMasterBlock, Loom::kIdArgument, id);
  CHTMLNode& background =
      AddBlock(root, Loom::kPartitionBlock, Loom::kIdArgument, id + u"-background");
  background.SetMetadata(Loom::kPageBackgroundKey, true);
  background.SetMetadata(Loom::kTriggerRegionKey, true);

  PageTree tree{page, root, background};
  // Fills the tree, so it comes before the steps that work on its items. The completion event goes
  // out last, when rules, triggers and the extensions' properties are in place.
  context_.PlaceItems(tree);
  AddStateRules(article_, tree);
  AddTriggers(article_, tree);
  for (const PlacedItem* item : tree.items) {
    if (IsPageItem(item->node->kind)) {
      article_.extensions.AddStyleProperties(item->node->Ref(), *item->group);
    }
  }
  context_.Send(kLoomEventDocumentComplete);
  return tree;
}

}  // namespace headless
