/*
 * Builds a `Model` from the text of a document, top down: the document's own members, then spreads
 * with their pages and items, then masters. Spreads and masters have the same form and both pass
 * through `TakeSpread`, but only the pages of spreads enter `model.pages`. Each reader takes the
 * keys it knows and rejects the rest. References between parts are resolved by `CompleteTree` at
 * the end, when every id is known.
 */
#include "headless/document/lecd/reader.h"

#include <fmt/core.h>

#include <algorithm>

#include "headless/document/lecd/actions.h"
#include "headless/document/lecd/items.h"
#include "headless/document/lecd/tree.h"
#include "headless/document/lecd/values.h"

namespace headless {
namespace {

constexpr NumberRange kLayoutPolicies{0, static_cast<int>(PageLayoutPolicy::kUseParentPage)};

/// Adds the page at the right edge of its spread.
void ReadPage(Model& model, Node& spread, const JsonValue& value) {
  JsonObject object(value);
  Node& node = AddNode(model, ItemKind::kPage, &spread, value);
  Properties& properties = *node.properties;

  const std::vector<JsonValue> size = object.Require("size").Tuple(2);
  // A page's bounds start at its own origin, and its transform places it in the spread. They must
  // be set before the items are read, as new nodes start out with their parent's bounds.
  properties.bounds = {0, 0, size[0].Number(kLengths), size[1].Number(kLengths)};
  TWRect& spreadBounds = spread.properties->bounds;
  // Uses the right edge before this page widens it: with the edge at 200, a page 100 wide is moved
  // by 200 and the edge becomes 300.
  properties.transform = TWMatrix::Translation(spreadBounds.right, 0);
  spreadBounds.right += properties.bounds.right;
  spreadBounds.bottom = std::max(spreadBounds.bottom, properties.bounds.bottom);

  Page& page = properties.content.emplace<Page>();
  object.Take("name", properties.name);
  object.Take("master", page.master);
  if (const auto policy = object.Take("layoutPolicy")) {
    page.layoutPolicy = static_cast<PageLayoutPolicy>(policy->Integer(kLayoutPolicies));
  }
  page.actions = TakeActions(object);
  ReadPageItems(model, node, object.TakeList("items"));
  object.RejectTheRest();
}

// Leaves unknown keys to the caller, since a master still has its id to take.
Node& TakeSpread(Model& model, JsonObject& object) {
  Node& node = AddNode(model, ItemKind::kSpread, nullptr, object.Value());
  object.Take("layout", node.properties->content.emplace<Spread>().layout);
  const JsonValue pages = object.Require("pages");
  for (const JsonValue& page : pages.List()) ReadPage(model, node, page);
  // `LinkToMasters` relies on this when it picks the last page of a master.
  if (node.children.empty()) pages.Fail("expected at least one page");
  return node;
}

void AppendInOrder(std::vector<Node*>& list, Node& node) {
  // The size before the insertion, so that `index` is the node's place in the list.
  node.index = static_cast<int>(list.size());
  list.push_back(&node);
}

void ReadSpread(Model& model, const JsonValue& value) {
  JsonObject object(value);
  Node& spread = TakeSpread(model, object);
  object.RejectTheRest();
  AppendInOrder(model.spreads, spread);
  for (Node* page : spread.children) AppendInOrder(model.pages, *page);
}

void ReadMaster(Model& model, const JsonValue& value) {
  JsonObject object(value);
  Node& master = TakeSpread(model, object);
  TakeId(model, master, object);
  object.RejectTheRest();
  model.masters.push_back(&master);
}

void CheckVersion(const JsonValue& value) {
  if (const int version = value.Integer(kIndexes); version != kFormatVersion) {
    value.Fail(fmt::format("version {} cannot be read, only version {}", version, kFormatVersion));
  }
}

}  // namespace

std::unique_ptr<Model> ReadModel(std::string source) {
  JsonObject object(JsonValue::Parse(source));
  CheckVersion(object.Require("version"));

  auto model = std::make_unique<Model>();
  // Kept because `WriteModel` applies its changes to this text. It can be moved now, as the parsed
  // tree has its own copies.
  model->source = std::move(source);
  // The first node in the store; its path is empty.
  model->root = &AddNode(*model, ItemKind::kDocument, nullptr, object.Value());
  if (const auto info = object.Take("info")) model->info = ReadInfo(*info);
  if (const auto labels = object.Take("labels"))
    model->root->properties->labels = ReadLabels(*labels);
  if (const auto preferences = object.Take("preferences")) {
    // Each preference is kept as JSON text, whatever its type, and parsed again on writing.
    for (const auto& [name, value] : preferences->Members())
      model->preferences[name] = value.Dump();
  }
  // Layers come before the spreads because reading items depends on them.
  model->layers = ReadLayers(object.TakeList("layers"));
  const std::vector<JsonValue> spreads = object.Require("spreads").List();
  const std::vector<JsonValue> masters = object.TakeList("masters");
  // An unknown key at the top is thus reported before any fault inside a spread.
  object.RejectTheRest();

  for (const JsonValue& spread : spreads) ReadSpread(*model, spread);
  for (const JsonValue& master : masters) ReadMaster(*model, master);
  CompleteTree(*model);
  return model;
}

}  // namespace headless
