/*
 * Writes a tree of nodes in two forms, each by walking it recursively: style nodes become indented
 * CSS text, and elements become XHTML through the host's XML writer. In both, a node that only
 * groups others leaves no trace but its children.
 */
#include "headless/html/node_writing.h"

#include "host/xml.h"

namespace headless {
namespace {

using Loom::CHTMLNode;
using Loom::NodeType;

constexpr std::size_t kIndentWidth = 2;

// Declared ahead because it and AppendBraced call each other for nested blocks.
void AppendStyle(const CHTMLNode& node, std::size_t depth, std::string& css);

void AppendLine(WideView line, std::size_t depth, std::string& css) {
  css.append(depth * kIndentWidth, ' ').append(ToUtf8(line)).push_back('\n');
}

void AppendBraced(const WideString& head, const CHTMLNode& node, std::size_t depth,
                  std::string& css) {
  if (node.GetChildren().empty()) return AppendLine(head + u" {}", depth, css);
  AppendLine(head + u" {", depth, css);
  for (const auto& child : node.GetChildren()) AppendStyle(*child, depth + 1, css);
  AppendLine(u"}", depth, css);
}

WideString BlockHead(const CHTMLNode& block) {
  WideString head = u'@' + block.GetName();
  for (const auto& [name, value] : block.GetAttributes()) {
    // Only the values are written, not the names: a "media" block whose query is "(orientation:
    // portrait)" starts with "@media (orientation: portrait)".
    if (!value.empty()) head += u' ' + value;
  }
  return head;
}

void AppendStyle(const CHTMLNode& node, std::size_t depth, std::string& css) {
  switch (node.GetType()) {
    case NodeType::kStyle:
      return AppendBraced(node.GetName(), node, depth, css);
    case NodeType::kStyleBlock:
      return AppendBraced(BlockHead(node), node, depth, css);
    case NodeType::kStyleProperty:
      return AppendLine(node.GetName() + u": " + node.GetValue() + u';', depth, css);
    case NodeType::kStyleComment:
      return AppendLine(u"/* " + ReplaceAll(node.GetValue(), u"*/", u"* /") + u" */", depth, css);
    default:
      // Keeps the depth, so grouped rules are indented as if they stood in the parent.
      for (const auto& child : node.GetChildren()) AppendStyle(*child, depth, css);
  }
}

void WriteMarkup(const CHTMLNode& node, IXMLOutStream& writer) {
  if (node.GetType() == NodeType::kText) return writer.WriteText(node.GetValue());

  const bool isElement = node.GetType() != NodeType::kAny;
  if (isElement) {
    XMLAttributes attributes;
    for (const auto& [name, value] : node.GetAttributes()) attributes.emplace_back(name, value);
    writer.StartElement(node.GetName(), attributes);
  }
  for (const auto& child : node.GetChildren()) WriteMarkup(*child, writer);
  if (isElement) writer.EndElement();
}

}  // namespace

std::string StyleSheetText(const CHTMLNode& root) {
  // Browsers heed this rule only as the very first bytes of a style sheet, so nothing may be put
  // before it.
  std::string css = "@charset \"UTF-8\";\n";
  AppendStyle(root, 0, css);
  return css;
}

bool WriteXhtml(const CHTMLNode& root, ITWStream& stream) {
  const auto writer = host::Xml().CreateWriter(stream, {.doctype = u"html"});
  WriteMarkup(root, *writer);
  return writer->Close();
}

}  // namespace headless
