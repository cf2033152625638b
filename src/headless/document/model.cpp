/*
 * Turns references into nodes and back, and answers what a node shows. Constant-time look-up rests
 * on the order of the model's nodes.
 */
#include "headless/document/model.h"

#include "headless/document/document.h"

namespace headless {

UIDRef Node::Ref() const { return {document, uid}; }

std::vector<Node*> Node::ShownChildren() const {
  // Relies on activeState being an index into children.
  if (HasStates()) return {children[activeState]};
  return children;
}

bool Node::IsOnVisibleLayer() const { return document->GetLayers()[properties->layer].visible; }

Node* FindNode(UIDRef ref) {
  if (!ref) return nullptr;
  const std::vector<Node*>& nodes = Document::Of(*ref.database).GetModel().nodes;
  // UID 1 is at place 0. A UID beyond the last node fails the size check below.
  const std::size_t place = static_cast<std::size_t>(ref.uid) - 1;
  return place < nodes.size() ? nodes[place] : nullptr;
}

UIDList RefsOf(const std::vector<Node*>& nodes) {
  UIDList refs;
  refs.reserve(nodes.size());
  for (const Node* node : nodes) refs.push_back(node->Ref());
  return refs;
}

}  // namespace headless
