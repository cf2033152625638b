/*
 * Grows the tree of nodes and finishes it once everything is read. A `Node` is a place in the tree
 * and its `Properties` hold what was read for it; an item of a master gets further nodes, its
 * appearances, on the pages that use the master, and these share the original's properties.
 * `CompleteTree` first checks and links all references, then adds the appearances, sorts by layer
 * and numbers the nodes. Later steps rely on the earlier ones.
 */
#include "headless/document/lecd/tree.h"

#include <fmt/core.h>

#include <algorithm>

namespace headless {
namespace {

/// Masters multiply their items, so a small file could ask for any number.
constexpr std::size_t kMostNodes = 2'000'000;
constexpr std::size_t kLongestMasterChain = 32;

Node& AddChild(Model& model, ItemKind kind, Node* parent, Properties& properties) {
  // Appearances are counted too, as they are also added here.
  if (model.nodeStore.size() == kMostNodes) {
    throw DocumentError(properties.where, "the document has too many items");
  }
  // Nodes are linked by their addresses, so the store must not move its elements as it grows.
  Node& node = model.nodeStore.emplace_back();
  node.kind = kind;
  node.properties = &properties;
  node.parent = parent;
  if (parent) {
    parent->children.push_back(&node);
    // A page is its own page, and what lies below it inherits that. Children of anything else take
    // their parent's page.
    node.page = kind == ItemKind::kPage ? &node : parent->page;
  }
  return node;
}

const Node* FindById(const Model& model, const WideString& id) {
  const auto found = model.nodesById.find(id);
  return found == model.nodesById.end() ? nullptr : found->second;
}

void CheckTargets(const Model& model, const Node& owner, const std::vector<Action>& actions) {
  for (std::size_t i = 0; i < actions.size(); ++i) {
    if (actions[i].target.empty()) continue;
    const Node* target = FindById(model, actions[i].target);
    // Masters and items share one set of ids, so the kind has to be checked as well. An empty
    // target is allowed.
    if (target && IsPageItem(target->kind)) continue;
    throw DocumentError(fmt::format("{}/actions/{}/target", owner.properties->where, i),
                        "no item has the id " + Quoted(actions[i].target));
  }
}

/// Each page takes the master's page in the same place, or else its last one.
void LinkToMasters(const Model& model, const Node& spread) {
  for (std::size_t place = 0; place < spread.children.size(); ++place) {
    Node& page = *spread.children[place];
    const WideString& id = page.As<Page>()->master;
    if (id.empty()) continue;
    const Node* master = FindById(model, id);
    if (!master || master->kind != ItemKind::kSpread) {
      throw DocumentError(page.properties->where + "/master", "no master has the id " + Quoted(id));
    }
    // With a master of two pages, the pages of a spread of three get its pages 0, 1 and 1. A
    // master has at least one page, so the subtraction cannot wrap around.
    page.masterPage = master->children[std::min(place, master->children.size() - 1)];
  }
}

/// The master pages that `page` is based on, the nearest first, and each once.
std::vector<const Node*> MasterChain(const Node& page) {
  std::vector<const Node*> chain;
  // A master met again ends the chain, so masters that build on each other in a circle do no harm:
  // if A builds on B and B on A, a page based on A gets A, B.
  for (const Node* master = page.masterPage; master && std::ranges::count(chain, master) == 0;
       master = master->masterPage) {
    if (chain.size() == kLongestMasterChain) {
      throw DocumentError(page.properties->where + "/master",
                          "too many masters build on each other");
    }
    chain.push_back(master);
  }
  return chain;
}

// Copies the item and everything below it as new nodes. The active state belongs to the node, so
// each appearance starts with the original's and has its own from then on.
void AddAppearance(Model& model, const Node& original, Node& parent) {
  Node& appearance = AddChild(model, original.kind, &parent, *original.properties);
  appearance.original = &original;
  appearance.activeState = original.activeState;
  if (const WideString& id = original.properties->id; !id.empty()) {
    // The page is part of the key because the same id can appear on many pages.
    model.appearancesById[{appearance.page, id}] = &appearance;
  }
  for (const Node* child : original.children) AddAppearance(model, *child, appearance);
}

void ShowMasterItems(Model& model, Node& page) {
  // Taken out because appearances are appended to `page.children`; the page's own items go back
  // behind them.
  const std::vector<Node*> own = std::exchange(page.children, {});
  const std::vector<const Node*> chain = MasterChain(page);
  // Runs from the farthest master to the nearest. For the chain A, B the children become B's
  // items, A's items, then the page's own.
  for (auto master = chain.rbegin(); master != chain.rend(); ++master) {
    for (const Node* item : (*master)->children) AddAppearance(model, *item, page);
  }
  page.children.insert(page.children.end(), own.begin(), own.end());
}

/// Pages come first, so that page n has the same UID in every document.
void GiveOutUIDs(Model& model) {
  const auto number = [&](Node& node) {
    // Pages and the root come up again in the walk over the store and keep their first number.
    if (node.uid != kInvalidUID) return;
    model.nodes.push_back(&node);
    // Taken after the insertion, so a node with UID n is at `nodes[n - 1]`. The root gets 1 and
    // the first page 2.
    node.uid = static_cast<UID>(model.nodes.size());
  };
  number(*model.root);
  for (Node* page : model.pages) number(*page);
  for (Node& node : model.nodeStore) number(node);
}

}  // namespace

Node& AddNode(Model& model, ItemKind kind, Node* parent, const JsonValue& value) {
  Properties& properties = model.propertyStore.emplace_back();
  properties.where = value.Where();
  if (parent) {
    properties.bounds = parent->properties->bounds;
    properties.layer = parent->properties->layer;
  }
  return AddChild(model, kind, parent, properties);
}

void TakeId(Model& model, Node& node, JsonObject& object) {
  const auto value = object.Take("id");
  if (!value) return;
  const WideString& id = node.properties->id = value->Text();
  if (id.empty()) value->Fail("an id cannot be empty");
  // `emplace` keeps an existing entry, so on a clash `first` leads to the node that already has
  // the id.
  if (const auto [first, isNew] = model.nodesById.emplace(id, &node); !isNew) {
    value->Fail(
        fmt::format("{} is already the id of {}", Quoted(id), first->second->properties->where));
  }
}

void CompleteTree(Model& model) {
  for (const Node& node : model.nodeStore) {
    if (node.kind == ItemKind::kSpread) LinkToMasters(model, node);
    if (const Page* page = node.As<Page>()) CheckTargets(model, node, page->actions);
    if (const Button* button = node.As<Button>()) CheckTargets(model, node, button->actions);
  }
  // Only pages of spreads are filled. Master pages keep just their own items, because the chain
  // already brings in those of the masters behind them.
  for (Node* page : model.pages) ShowMasterItems(model, *page);
  for (Node& node : model.nodeStore) {
    if (node.kind != ItemKind::kPage) continue;
    // Stable, so that within a layer masters' items stay ahead of the page's own. Only direct
    // children of a page are sorted.
    std::ranges::stable_sort(node.children, {}, [](Node* item) { return item->properties->layer; });
  }
  // Comes after the appearances have been added, so that they get UIDs too.
  GiveOutUIDs(model);
}

}  // namespace headless
