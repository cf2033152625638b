/*
 * Builds, edits and searches a tree of nodes in which parents own their children and children
 * point back to their parent. Insertion all goes through `InsertBefore`, which keeps both
 * directions in step, and the searches share one recursive walk that differs only in its test.
 * Style properties are ordinary child nodes, so the box and transform writers at the end work
 * through the same calls.
 */
#include "host/html_dom.h"

#include <algorithm>

namespace Loom {
namespace {

bool HasType(const CHTMLNode& node, NodeType type) {
  return type == NodeType::kAny || node.GetType() == type;
}

// Variants are equal only when they hold the same alternative, so a bool never matches a string.
bool HasMetadata(const CHTMLNode& node, WideView key, const Metadata& value) {
  const Metadata* held = node.GetMetadata(key);
  return held && *held == value;
}

// Tests each child before going below it, which gives document order; `root` itself is never
// tested.
template <class Test>
CHTMLNode* FindFirst(const CHTMLNode& root, SearchDepth depth, const Test& test) {
  for (const NodePtr& child : root.GetChildren()) {
    if (test(*child)) return child.get();
    if (depth == SearchDepth::kChildren) continue;
    if (CHTMLNode* found = FindFirst(*child, depth, test)) return found;
  }
  return nullptr;
}

}  // namespace

WideString CHTMLNode::GetAttribute(WideView name) const {
  const auto found = std::ranges::find(attributes_, name, &Attributes::value_type::first);
  return found == attributes_.end() ? WideString() : found->second;
}

void CHTMLNode::SetAttribute(WideView name, WideView value) {
  const auto found = std::ranges::find(attributes_, name, &Attributes::value_type::first);
  // An existing attribute keeps its place in the order; only a new name goes to the end.
  if (found == attributes_.end()) {
    attributes_.emplace_back(name, value);
  } else {
    found->second = value;
  }
}

void CHTMLNode::RemoveAttribute(WideView name) {
  std::erase_if(attributes_, [&](const auto& attribute) { return attribute.first == name; });
}

const Metadata* CHTMLNode::GetMetadata(WideView key) const {
  const auto found = metadata_.find(key);
  return found == metadata_.end() ? nullptr : &found->second;
}

void CHTMLNode::SetMetadata(WideView key, Metadata value) {
  metadata_.insert_or_assign(WideString(key), std::move(value));
}

CHTMLNode& CHTMLNode::InsertBefore(NodePtr child, const CHTMLNode* next) {
  child->parent_ = this;
  // A `next` that is not a child here is not found, and the new node is then appended.
  const auto place = next ? std::ranges::find(children_, next, &NodePtr::get) : children_.end();
  return **children_.insert(place, std::move(child));
}

CHTMLNode& CHTMLNode::Prepend(NodePtr child) {
  return InsertBefore(std::move(child), children_.empty() ? nullptr : children_.front().get());
}

NodePtr CHTMLNode::Detach() {
  // Clears the parent link while still reaching the old parent's list through the answer of
  // `exchange`.
  std::vector<NodePtr>& siblings = std::exchange(parent_, nullptr)->children_;
  const auto place = std::ranges::find(siblings, this, &NodePtr::get);
  // Ownership must leave the slot before the erase, which would otherwise destroy this node. A
  // caller that drops the result destroys it with its subtree.
  NodePtr self = std::move(*place);
  siblings.erase(place);
  return self;
}

void CHTMLNode::MoveChildrenAfter(const CHTMLNode& child, CHTMLNode& other) {
  // `child` must be among these children, since stepping past the end is undefined. `other` must
  // be a different node, as appending to this same list could invalidate the iterators.
  const auto first = std::next(std::ranges::find(children_, &child, &NodePtr::get));
  std::for_each(first, children_.end(), [&](NodePtr& moved) { other.Append(std::move(moved)); });
  // The moved pointers left null slots behind, which the searches would dereference.
  children_.erase(first, children_.end());
}

CHTMLNode* CHTMLNode::FindByName(WideView name, NodeType type, SearchDepth depth) const {
  return FindFirst(*this, depth, [&](const CHTMLNode& node) {
    return HasType(node, type) && node.name_ == name;
  });
}

CHTMLNode* CHTMLNode::FindByMetadata(WideView key, const Metadata& value, NodeType type,
                                     SearchDepth depth) const {
  return FindFirst(*this, depth, [&](const CHTMLNode& node) {
    return HasType(node, type) && HasMetadata(node, key, value);
  });
}

std::vector<CHTMLNode*> CHTMLNode::FindAllByMetadata(WideView key, const Metadata& value,
                                                     NodeType type) const {
  std::vector<CHTMLNode*> found;
  // The test always answers false, so the walk never stops early and visits the whole tree below
  // this node.
  FindFirst(*this, SearchDepth::kAny, [&](CHTMLNode& node) {
    if (HasType(node, type) && HasMetadata(node, key, value)) found.push_back(&node);
    return false;
  });
  return found;
}

CHTMLNode* CHTMLNode::FindProperty(WideView name) const {
  return FindByName(name, NodeType::kStyleProperty, SearchDepth::kChildren);
}

CHTMLNode& CHTMLNode::AddProperty(WideView name, WideView value) {
  return Append(std::make_unique<CHTMLStyleProperty>(name, value));
}

void CHTMLNode::SetProperty(WideView name, WideView value) {
  // With several properties of one name, only the first changes; `AddProperty` does not look for
  // duplicates.
  if (CHTMLNode* property = FindProperty(name)) {
    property->value_ = value;
  } else {
    AddProperty(name, value);
  }
}

WideString PixelValue(TWReal length) { return RealText(length) + u"px"; }

void Rect4::WriteStyle(CHTMLNode& node, WideView property) const {
  // Returns without touching the node, so a value set earlier under `property` stays.
  if (top == 0 && right == 0 && bottom == 0 && left == 0) return;
  node.SetProperty(
      property,
      Join({PixelValue(top), PixelValue(right), PixelValue(bottom), PixelValue(left)}, u" "));
}

void Rect6::WriteStyle(CHTMLNode& node) const {
  // The comparison is exact: a shift of 1e-9 is still written, although it is below `kTolerance`.
  if (matrix == TWMatrix{}) return;
  std::vector<WideString> values;
  // The CSS `matrix()` function takes its six numbers in this order, without units.
  for (const TWReal value : {matrix.a, matrix.b, matrix.c, matrix.d, matrix.tx, matrix.ty}) {
    values.push_back(RealText(value));
  }
  node.SetProperty(u"transform", u"matrix(" + Join(values, u",") + u")");
}

}  // namespace Loom
