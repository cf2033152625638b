#pragma once

#include <functional>

#include "host/lx_file.h"
#include "host/xml.h"

namespace brod {

/// Makes `file` the document that `write` gives. On failure an earlier file stays as it was.
[[nodiscard]] bool WriteXmlDocument(const LXFile& file,
                                    const std::function<void(IXMLOutStream&)>& write,
                                    const IXMLOutStream::Options& options = {});

}  // namespace brod
