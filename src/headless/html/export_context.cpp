/*
 * Walks the items of a page from the top down, and gives each a style rule and a group nested in
 * its parent's. Page items also have four events sent to the registered handlers. The current
 * item, its style node and the mode stack are shared members, set before those events so that
 * handlers can ask the context what they are working on.
 */
#include "headless/html/export_context.h"

#include "headless/drawing/stacking.h"
#include "headless/html/boxes.h"
#include "headless/html/names.h"
#include "host/html_effects.h"
#include "host/object_model.h"

namespace headless {
namespace {

CHTMLNode& AddGroup(CHTMLNode& parent, const Node& item) {
  CHTMLNode& group =
      AddBlock(parent, Loom::kPartitionGroupBlock, Loom::kIdArgument, EffectName(item, u"_group"));
  group.SetMetadata(Loom::kPageItemUidKey, item.uid);
  AddProperties(group, PlaceProperties(BoxPlace(item)));
  return group;
}

CHTMLNode& AddTriggerRegion(CHTMLNode& group, const Node& item) {
  CHTMLNode& region =
      AddBlock(group, Loom::kPartitionBlock, Loom::kIdArgument, EffectName(item, u"_region"));
  region.SetAttribute(Loom::kClassArgument, u"class(" + BoxClass(item) + u")");
  region.SetMetadata(Loom::kClassNameKey, BoxClass(item));
  region.SetMetadata(Loom::kTriggerRegionKey, true);
  return region;
}

}  // namespace

// Each handler calls back into Register, so this has to run before the first Send, which would
// otherwise find nobody to tell.
void HtmlExportContext::GatherHandlers() {
  for (const auto& handler : host::QueryServices<ILoomExportHandler>(kLoomExportHandlerService)) {
    handler->RegisterEvents(*this);
  }
}

// Lower numbers are served first, and handlers of equal priority in the order in which they
// registered.
void HtmlExportContext::Register(ILoomExportHandler& handler, LoomEvent event, double priority) {
  handlers_[event].emplace(priority, &handler);
}

void HtmlExportContext::Send(LoomEvent event) {
  for (const auto& [priority, handler] : handlers_[event]) {
    if (handler->HandleEvent(*this, event) == LoomAnswer::kTakenOver) break;
  }
}

void HtmlExportContext::PlaceItems(PageTree& page) {
  documentRoot_ = &page.root;
  for (const Node* item : page.page.children) {
    if (item->IsOnVisibleLayer()) Place(page, *item, page.root);
  }
  // From here on the page itself is current, with its background as the style node, so later
  // events don't land on the last item placed.
  current_ = &page.page;
  styleNode_ = &page.background;
}

const PlacedItem& HtmlExportContext::Place(PageTree& page, const Node& node,
                                           CHTMLNode& parentGroup) {
  // This reference and its address stay in use while the recursion adds entries for the children,
  // so the container must not move its entries as it grows.
  PlacedItem& item = page.itemsByNode[&node];
  page.items.push_back(&item);
  item.node = &node;
  item.rule = &AddBoxRule(article_.styleSheet, node);
  exporter_.NameElement(node.Ref(), BoxClass(node));
  item.group = &AddGroup(parentGroup, node);
  if (node.HasStates()) item.triggerRegion = &AddTriggerRegion(*item.group, node);

  if (IsPageItem(node.kind)) SendItemEvents(item);
  // The descendants of a flattened item get no rule, group or events of their own.
  if (item.flattened) return item;

  // A movie or sound has no box but its frame's.
  for (const Node* child : node.children) {
    if (ShowsInParent(*child) && !child->As<Media>()) {
      item.children.push_back(&Place(page, *child, *item.group));
    }
  }
  return item;
}

void HtmlExportContext::SendItemEvents(PlacedItem& item) {
  current_ = item.node;
  styleNode_ = item.group;
  // A fresh stack for each item keeps a mode that was pushed for one from reaching the next.
  modeStack_ = {HtmlExportMode::kDefault};
  const std::size_t earlierModes = itemModes_.size();

  for (const LoomEvent event :
       {kLoomEventItemStart, kLoomEventItemExportMode, kLoomEventItemWrite, kLoomEventItemEnd}) {
    Send(event);
  }

  item.flattened = !modeStack_.empty() && modeStack_.back() == HtmlExportMode::kFlattened;
  // Only modes added during this item's events are looked at, and only those that name it; the
  // last of them wins.
  for (std::size_t at = earlierModes; at < itemModes_.size(); ++at) {
    if (itemModes_[at].item == item.node->Ref()) item.mode = itemModes_[at].mode;
  }
}

HtmlExportState HtmlExportContext::GetCurrentExportState() const {
  return host::Interactivity().IsInsideButton(RefOf(current_)) ? HtmlExportState::kDecoration
                                                               : HtmlExportState::kLive;
}

Loom::Box HtmlExportContext::GetCurrentBox() const {
  const TWRect& bounds = current_->properties->bounds;
  return {
      .width = bounds.Width(), .height = bounds.Height(), .transform = {BoxTransform(*current_)}};
}

}  // namespace headless
