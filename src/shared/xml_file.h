#pragma once

#include <functional>
#include <optional>

#include "host/lx_file.h"
#include "host/temporary_files.h"
#include "host/xml.h"

namespace brod {

/// Writes the document that `write` gives beside `file`, where `Commit` puts it in the file's
/// place. Nothing when it cannot be written in full.
std::optional<ReplacementFile> DraftXmlDocument(const LXFile& file,
                                                const std::function<void(IXMLOutStream&)>& write,
                                                const IXMLOutStream::Options& options = {});

/// Makes `file` the document that `write` gives. On failure an earlier file stays as it was.
[[nodiscard]] bool WriteXmlDocument(const LXFile& file,
                                    const std::function<void(IXMLOutStream&)>& write,
                                    const IXMLOutStream::Options& options = {});

}  // namespace brod
