#include "export/publication/xml_files.h"

#include "host/file_system.h"
#include "host/temporary_files.h"
#include "shared/error_codes.h"
#include "shared/xml_element_scope.h"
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

bool ReplaceXmlFile(const LXFile& file, const IXMLOutStream::Options& options,
                    const std::function<void(IXMLOutStream&)>& content) {
  ReplacementFile replacement(file);
  const auto stream = host::Files().OpenWrite(replacement.Path());
  if (!stream) return false;
  const auto writer = host::Xml().CreateWriter(*stream, options);
  content(*writer);
  return writer->Close() && stream->Close() && replacement.Commit();
}

ErrorCode WriteDomToFile(const LXFile& file, const XMLNode& document) {
  const bool written = ReplaceXmlFile(
      file, {.indent = false}, [&](IXMLOutStream& writer) { WriteDomNode(writer, document); });
  return written ? kSuccess : kCannotCreateTemporaryFileErr;
}

}  // namespace brod
