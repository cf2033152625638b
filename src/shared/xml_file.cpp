#include "shared/xml_file.h"

#include "host/file_system.h"
#include "host/temporary_files.h"

namespace brod {

bool WriteXmlDocument(const LXFile& file, const std::function<void(IXMLOutStream&)>& write,
                      const IXMLOutStream::Options& options) {
  // No draft is on the disk while `write` runs, which may be taking the digest of that folder.
  MemoryStream text;
  const auto xml = host::Xml().CreateWriter(text, options);
  write(*xml);
  if (!xml->Close()) return false;

  ReplacementFile document(file);
  return document && host::WriteFile(document.Path(), text.Bytes()) && document.Commit();
}

}  // namespace brod
