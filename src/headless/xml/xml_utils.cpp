#include "headless/xml/xml_utils.h"

#include <pugixml.hpp>

#include "headless/xml/xml_text.h"
#include "headless/xml/xml_writer.h"

namespace headless {
namespace {

/// Far more than the index of any real article.
constexpr std::size_t kMaxDocumentSize = std::size_t{128} << 20;
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata;

/// Whether `text` holds a reference to the character 0, such as "&#0;" or "&#x00;".
bool HoldsNullReference(std::string_view text) {
  for (std::size_t at = text.find("&#"); at != std::string_view::npos;
       at = text.find("&#", at + 1)) {
    std::string_view rest = text.substr(at + 2);
    if (rest.starts_with('x') || rest.starts_with('X')) rest.remove_prefix(1);
    const std::size_t zeros = rest.find_first_not_of('0');
    if (zeros > 0 && zeros != std::string_view::npos && rest[zeros] == ';') return true;
  }
  return false;
}

/// XML allows no such reference, and the parser would end the text at it. Only the escaped text
/// of a second, raw parse tells a reference in a text or a value from one in a comment.
class NullReferenceFinder final : public pugi::xml_tree_walker {
 public:
  bool for_each(pugi::xml_node& node) override {
    found_ = node.type() == pugi::node_pcdata && HoldsNullReference(node.value());
    for (const pugi::xml_attribute& attribute : node.attributes()) {
      found_ = found_ || HoldsNullReference(attribute.value());
    }
    return !found_;
  }

  bool Found() const { return found_; }

 private:
  bool found_ = false;
};

bool RefersToNullCharacter(const std::string& bytes) {
  if (!HoldsNullReference(bytes)) return false;
  pugi::xml_document raw;
  if (!raw.load_buffer(bytes.data(), bytes.size(), kParseOptions & ~pugi::parse_escapes)) {
    return false;
  }
  NullReferenceFinder finder;
  raw.traverse(finder);
  return finder.Found();
}

std::optional<XMLNode> CopyElement(const pugi::xml_node& source, int depth) {
  if (depth > IXMLUtils::kMaxDepth) return std::nullopt;
  XMLNode element{.name = FromUtf8(source.name())};
  for (const pugi::xml_attribute& attribute : source.attributes()) {
    element.attributes.emplace_back(FromUtf8(attribute.name()), FromUtf8(attribute.value()));
  }
  for (const pugi::xml_node& child : source.children()) {
    if (child.type() == pugi::node_element) {
      auto copy = CopyElement(child, depth + 1);
      if (!copy) return std::nullopt;
      element.children.push_back(std::move(*copy));
    } else if (!element.children.empty() && !element.children.back().IsElement()) {
      // Text that a comment or a CDATA section interrupted is one text.
      element.children.back().value += FromUtf8(child.value());
    } else {
      element.children.push_back({.value = FromUtf8(child.value())});
    }
  }
  return element;
}

void Replay(const XMLNode& node, SAXContentHandlerBase& handler) {
  if (!node.IsElement()) return handler.Characters(node.value);
  handler.StartElement(node.name, node.attributes);
  for (const XMLNode& child : node.children) Replay(child, handler);
  handler.EndElement(node.name);
}

}  // namespace

std::unique_ptr<IXMLOutStream> XmlUtils::CreateWriter(ITWStream& stream,
                                                      const IXMLOutStream::Options& options) {
  return std::make_unique<XmlWriter>(stream, options);
}

std::optional<XMLNode> XmlUtils::ParseDocument(ITWStream& stream) {
  auto bytes = ReadRest(stream, kMaxDocumentSize);
  // The parser skips a document type declaration, and so knows no entities but XML's own.
  pugi::xml_document document;
  if (!bytes || RefersToNullCharacter(*bytes) ||
      !document.load_buffer_inplace(bytes->data(), bytes->size(), kParseOptions)) {
    return std::nullopt;
  }
  const pugi::xml_node root = document.document_element();
  return root.next_sibling() ? std::nullopt : CopyElement(root, 1);
}

bool XmlUtils::Parse(ITWStream& stream, SAXContentHandlerBase& handler) {
  const auto root = ParseDocument(stream);
  if (!root) return false;
  handler.StartDocument();
  Replay(*root, handler);
  return true;
}

bool XmlUtils::IsName(WideView name) const { return XmlName(name) == ToUtf8(name); }

}  // namespace headless
