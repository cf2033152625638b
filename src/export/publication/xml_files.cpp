#include "export/publication/xml_files.h"

#include "host/file_system.h"
#include "shared/error_codes.h"
#include "shared/xml_element_scope.h"
#include "shared/xml_file.h"
#include "shared/xml_reading.h"

namespace brod {
namespace {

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
