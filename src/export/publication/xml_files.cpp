#include "export/publication/xml_files.h"

#include <algorithm>

#include "host/file_system.h"
#include "shared/error_codes.h"
#include "shared/xml_element_scope.h"
#include "shared/xml_file.h"
#include "shared/xml_reading.h"

namespace brod {
namespace {

/// As the host's reader takes at most.
constexpr std::size_t kMostXmlBytes = std::size_t{128} << 20;
/// Real indexes have one node for every 15 to 20 bytes, or 11 without their layout; a node costs
/// some 150 bytes of memory.
constexpr std::uint64_t kFewestBytesPerNode = 8;
/// So that a small document is never refused for its shape alone.
constexpr std::uint64_t kNodesOfAnySmallDocument = std::uint64_t{1} << 16;
/// Some 650 MB of memory, and the nodes of a real index of 60 MB.
constexpr std::uint64_t kMostNodes = std::uint64_t{1} << 22;

/// At least the number of its elements, texts and attributes: each element and each text ends at
/// a "<", and each attribute has its "=".
std::uint64_t NodesAtMost(std::string_view bytes) {
  return 2 * static_cast<std::uint64_t>(std::ranges::count(bytes, '<')) +
         static_cast<std::uint64_t>(std::ranges::count(bytes, '='));
}

/// Whether a document type declaration has an internal subset that declares entities.
bool DeclaresEntities(std::string_view bytes) {
  const std::size_t doctype = bytes.find("<!DOCTYPE");
  return doctype != std::string_view::npos &&
         bytes.find("<!ENTITY", doctype) != std::string_view::npos;
}

bool IsBlankText(WideView text) { return text.find_first_not_of(u"\t\n\r ") == WideView::npos; }

void WriteDomNode(IXMLOutStream& writer, const XMLNode& node) {
  if (node.IsElement()) {
    const XmlElementScope element(writer, node.name, node.attributes);
    for (const XMLNode& child : node.children) WriteDomNode(writer, child);
  } else if (!IsBlankText(node.value)) {
    writer.WriteText(node.value);
  }
}

}  // namespace

std::uint64_t MostXmlNodes(std::uint64_t size) {
  return std::min(kMostNodes, kNodesOfAnySmallDocument + size / kFewestBytesPerNode);
}

std::optional<XMLNode> ParseIndexStream(ITWStream& stream) {
  auto bytes = ReadRest(stream, kMostXmlBytes);
  if (!bytes || NodesAtMost(*bytes) > MostXmlNodes(bytes->size()) || DeclaresEntities(*bytes)) {
    return std::nullopt;
  }
  MemoryStream document(std::move(*bytes));
  return ParseXmlStream(document);
}

std::optional<XMLNode> ParseIndexFile(const LXFile& file) {
  const auto stream = host::Files().OpenRead(file);
  return stream ? ParseIndexStream(*stream) : std::nullopt;
}

std::optional<XMLNode> ParseXmlFile(const LXFile& file) {
  const auto stream = host::Files().OpenRead(file);
  return stream ? ParseXmlStream(*stream) : std::nullopt;
}

ErrorCode WriteDomToFile(const LXFile& file, const XMLNode& document) {
  const auto write = [&](IXMLOutStream& writer) { WriteDomNode(writer, document); };
  return WriteXmlDocument(file, write, {.indent = false}) ? kSuccess
                                                          : kCannotCreateTemporaryFileErr;
}

}  // namespace brod
