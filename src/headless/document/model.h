#pragma once

#include <deque>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "headless/document/content.h"
#include "host/hierarchy.h"

namespace headless {

class Document;

using LabelMap = std::map<WideString, WideString, std::less<>>;

/// What the file says about one object. A master's item shares it with all its appearances.
struct Properties {
  /// Where it stands in the file, as a JSON pointer.
  std::string where;
  WideString id;
  WideString name;
  WideString alt;
  /// In its inner coordinates, which for an item are its page's before any transform.
  TWRect bounds;
  /// To its parent's coordinates; see also node_geometry.h.
  TWMatrix transform;
  double opacity = 1;
  /// An index into the document's layers. Its parent's, unless it names one.
  int layer = 0;
  /// The default label is among them, under `kDefaultLabelKey`.
  LabelMap labels;
  std::optional<Hyperlink> link;
  Content content;
};

/// An object in the tree of a document. The tree keeps its shape while the document is open, and
/// its values change only through `Change` of command_processor.h.
struct Node {
  Document* document = nullptr;
  UID uid = kInvalidUID;
  ItemKind kind = ItemKind::kNone;
  Properties* properties = nullptr;

  /// Null for a spread and for the document's own node.
  Node* parent = nullptr;
  /// All of them, unlike the seam's: every state, and a text frame's anchored items.
  std::vector<Node*> children;
  /// The page that it is or is on; null above the pages.
  Node* page = nullptr;
  /// For the appearance of a master's item on a page: the original.
  const Node* original = nullptr;
  /// For a page: the master page that it is based on, if any. The links may run in a circle.
  const Node* masterPage = nullptr;
  /// For a spread or page outside the masters: its place in the document.
  std::optional<int> index;
  /// For a button or multi-state object: which of its children it shows.
  std::size_t activeState = 0;

  UIDRef Ref() const;
  /// Null when it is of another kind.
  template <class T>
  T* As() const {
    return std::get_if<T>(&properties->content);
  }

  bool HasStates() const { return kind == ItemKind::kButton || kind == ItemKind::kMultiState; }
  bool IsAnchored() const { return parent && parent->kind == ItemKind::kText; }
  /// `children` without the states that are not shown.
  std::vector<Node*> ShownChildren() const;
  bool IsOnVisibleLayer() const;
};

/// All that a document holds.
struct Model {
  /// The text that it was read from, which saving brings up to date.
  std::string source;
  DocumentInfo info;
  /// What the host keeps with the document: a JSON text for each name.
  std::map<std::string, std::string> preferences;
  std::vector<DocumentLayer> layers;

  /// The document's own node. It has labels and no children.
  Node* root = nullptr;
  std::vector<Node*> spreads;
  std::vector<Node*> masters;
  /// The pages of `spreads`.
  std::vector<Node*> pages;

  /// Every node, in the order of their UIDs, which start at 1.
  std::vector<Node*> nodes;
  /// The items and masters that have an `id`. For a master's item it is the original.
  std::unordered_map<WideString, Node*> nodesById;
  /// The appearances of masters' items that have an `id`, by their page and that `id`.
  std::map<std::pair<const Node*, WideString>, Node*> appearancesById;

  /// These own what the pointers lead to.
  std::deque<Node> nodeStore;
  std::deque<Properties> propertyStore;
};

/// Null when `ref` names nothing. Takes constant time.
Node* FindNode(UIDRef ref);
/// The null reference for a null node.
inline UIDRef RefOf(const Node* node) { return node ? node->Ref() : UIDRef{}; }
UIDList RefsOf(const std::vector<Node*>& nodes);

/// Null unless `ref` names an object with that content.
template <class T>
T* FindContent(UIDRef ref) {
  const Node* node = FindNode(ref);
  return node ? node->As<T>() : nullptr;
}

}  // namespace headless
