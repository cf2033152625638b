#include "shared/xml_file.h"

#include "host/file_system.h"
#include "host/temporary_files.h"

namespace brod {

std::optional<ReplacementFile> DraftXmlDocument(const LXFile& file,
                                                const std::function<void(IXMLOutStream&)>& write,
                                                const IXMLOutStream::Options& options) {
  // No draft is on the disk while `write` runs, which may be taking the digest of that folder.
  MemoryStream text;
  const auto xml = host::Xml().CreateWriter(text, options);
  write(*xml);
  if (!xml->Close()) return std::nullopt;

  ReplacementFile document(file);
  if (!document || !host::WriteFile(document.Path(), text.Bytes())) return std::nullopt;
  return document;
}

bool WriteXmlDocument(const LXFile& file, const std::function<void(IXMLOutStream&)>& write,
                      const IXMLOutStream::Options& options) {
  std::optional<ReplacementFile> document = DraftXmlDocument(file, write, options);
  return document && document->Commit();
}

}  // namespace brod
