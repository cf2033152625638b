#pragma once

#include <functional>

#include "host/error_code.h"
#include "host/xml.h"

namespace brod {

/// The root element; nothing when the file cannot be read or is malformed.
std::optional<XMLNode> ParseXmlFile(const LXFile& file);

/// Replaces `file` by the document that `content` writes, or leaves it as it was.
[[nodiscard]] bool ReplaceXmlFile(const LXFile& file, const IXMLOutStream::Options& options,
                                  const std::function<void(IXMLOutStream&)>& content);

/// Replaces `file` by `document` without its layout, or answers `kCannotCreateTemporaryFileErr`.
ErrorCode WriteDomToFile(const LXFile& file, const XMLNode& document);

}  // namespace brod
