#pragma once

#include "host/error_code.h"
#include "host/xml.h"

namespace brod {

/// The root element; nothing when the file cannot be read or is malformed.
std::optional<XMLNode> ParseXmlFile(const LXFile& file);

/// Replaces `file` by `document` without its layout, or answers `kCannotCreateTemporaryFileErr`.
ErrorCode WriteDomToFile(const LXFile& file, const XMLNode& document);

}  // namespace brod
