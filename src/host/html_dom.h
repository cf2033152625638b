#pragma once

// The nodes of the host's HTML library: those of a style sheet and those of the page.

#include <cstdint>
#include <map>
#include <memory>
#include <variant>
#include <vector>

#include "host/geometry.h"
#include "host/scope.h"
#include "host/uid.h"
#include "host/wide_string.h"

namespace Loom {

/// How the library writes a node stands beside its type.
enum class NodeType {
  /// Its children alone. In a search, any type.
  kAny,

  /// `NAME { CHILDREN }`
  kStyle,
  /// `@NAME ATTRIBUTE-VALUES { CHILDREN }`
  kStyleBlock,
  /// `NAME: VALUE;`
  kStyleProperty,
  /// `/* VALUE */`
  kStyleComment,

  /// `<NAME ATTRIBUTES>CHILDREN</NAME>`, as are the next three.
  kElement,
  kAudio,
  kVideo,
  kObject,
  /// `VALUE`, escaped.
  kText,
};

/// What the library and its handlers tell each other about a node. It is never written.
using Metadata = std::variant<bool, UID, WideString>;

enum class SearchDepth { kChildren, kAny };

class CHTMLNode;
using NodePtr = std::unique_ptr<CHTMLNode>;

/// A node owns its children. Pointers to a node stay good until it is destroyed.
class CHTMLNode : Pinned {
 public:
  /// Of an element; of a style block, its declaration arguments. In the order of their setting.
  using Attributes = std::vector<std::pair<WideString, WideString>>;

  explicit CHTMLNode(NodeType type = NodeType::kAny, WideView name = {}, WideView value = {})
      : type_(type), name_(name), value_(value) {}
  virtual ~CHTMLNode() = default;

  NodeType GetType() const { return type_; }
  const WideString& GetName() const { return name_; }
  const WideString& GetValue() const { return value_; }
  void SetValue(WideString value) { value_ = std::move(value); }

  const Attributes& GetAttributes() const { return attributes_; }
  /// Empty when there is none.
  WideString GetAttribute(WideView name) const;
  void SetAttribute(WideView name, WideView value);
  void RemoveAttribute(WideView name);

  /// Null when there is none.
  const Metadata* GetMetadata(WideView key) const;
  void SetMetadata(WideView key, Metadata value);

  CHTMLNode* GetParent() const { return parent_; }
  const std::vector<NodePtr>& GetChildren() const { return children_; }

  /// All three answer the child. Without `next`, `InsertBefore` appends.
  CHTMLNode& InsertBefore(NodePtr child, const CHTMLNode* next);
  CHTMLNode& Append(NodePtr child) { return InsertBefore(std::move(child), nullptr); }
  CHTMLNode& Prepend(NodePtr child);
  /// Takes this node, which must have a parent, out of its tree.
  NodePtr Detach();
  /// Appends the children that follow `child` to `other`.
  void MoveChildrenAfter(const CHTMLNode& child, CHTMLNode& other);

  /// Searches look below this node, in document order. Those for the first answer null for none.
  CHTMLNode* FindByName(WideView name, NodeType type, SearchDepth depth) const;
  CHTMLNode* FindByMetadata(WideView key, const Metadata& value, NodeType type,
                            SearchDepth depth = SearchDepth::kAny) const;
  std::vector<CHTMLNode*> FindAllByMetadata(WideView key, const Metadata& value,
                                            NodeType type) const;

  /// The first child that is a style property of that name, or null.
  CHTMLNode* FindProperty(WideView name) const;
  /// Appends a style property.
  CHTMLNode& AddProperty(WideView name, WideView value);
  /// Changes the style property, or appends it when there is none.
  void SetProperty(WideView name, WideView value);

 private:
  NodeType type_;
  WideString name_;
  WideString value_;
  Attributes attributes_;
  std::map<WideString, Metadata, std::less<>> metadata_;
  CHTMLNode* parent_ = nullptr;
  std::vector<NodePtr> children_;
};

struct CHTMLStyle final : CHTMLNode {
  explicit CHTMLStyle(WideView selector) : CHTMLNode(NodeType::kStyle, selector) {}
};

struct CHTMLStyleBlock final : CHTMLNode {
  explicit CHTMLStyleBlock(WideView name) : CHTMLNode(NodeType::kStyleBlock, name) {}
};

struct CHTMLStyleProperty final : CHTMLNode {
  CHTMLStyleProperty(WideView name, WideView value)
      : CHTMLNode(NodeType::kStyleProperty, name, value) {}
};

struct CHTMLStyleComment final : CHTMLNode {
  explicit CHTMLStyleComment(WideView text) : CHTMLNode(NodeType::kStyleComment, {}, text) {}
};

/// A length in points as a style value: "12.5px".
WideString PixelValue(TWReal length);

/// A length for each side of a box.
struct Rect4 {
  TWReal top = 0;
  TWReal right = 0;
  TWReal bottom = 0;
  TWReal left = 0;

  /// Sets `property` on `node`, unless every side is 0.
  void WriteStyle(CHTMLNode& node, WideView property) const;
};

/// How a box is turned, scaled or skewed.
struct Rect6 {
  TWMatrix matrix;

  /// Sets "transform" on `node`, unless the matrix changes nothing.
  void WriteStyle(CHTMLNode& node) const;
};

struct Box {
  TWReal width = 0;
  TWReal height = 0;
  Rect4 padding;
  Rect6 transform;
};

}  // namespace Loom

namespace HTMLExport {

struct HTMLObjectNode final : Loom::CHTMLNode {
  HTMLObjectNode() : CHTMLNode(Loom::NodeType::kObject, u"object") {}
};

}  // namespace HTMLExport
