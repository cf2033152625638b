#pragma once

#include <unordered_map>

#include "headless/document/model.h"
#include "headless/html/nodes.h"
#include "host/html_exporter.h"

namespace headless {

/// An item or a state that gets a box.
struct PlacedItem {
  const Node* node = nullptr;
  /// The rule for its box, in the style sheet.
  CHTMLNode* rule = nullptr;
  /// Its partition group and, for a button or a multi-state object, its trigger region.
  CHTMLNode* group = nullptr;
  CHTMLNode* triggerRegion = nullptr;
  /// It is written as one picture, and has no children here.
  bool flattened = false;
  /// What a handler has asked for.
  std::optional<HtmlExportMode> mode;
  /// Back to front.
  std::vector<const PlacedItem*> children;
};

/// One page on its way out.
struct PageTree {
  const Node& page;
  /// The page's document, and the region of its background.
  CHTMLNode& root;
  CHTMLNode& background;
  /// Each before what it holds.
  std::vector<PlacedItem*> items = {};
  std::unordered_map<const Node*, PlacedItem> itemsByNode = {};

  bool Has(const Node* node) const { return itemsByNode.contains(node); }
};

}  // namespace headless
