#pragma once

#include "host/error_code.h"
#include "host/xml.h"

namespace brod {

// An article's documents come from others, and are read with bounds: beside the host's bound on
// their bytes, they may hold no more nodes than `MostXmlNodes` allows, since each node costs far
// more memory than the few bytes it may take, and they may declare no entities, which a viewer
// refuses to read.

/// How many nodes a document of `size` bytes may hold: a number that grows with its size, up to a
/// bound that no real index reaches.
std::uint64_t MostXmlNodes(std::uint64_t size);

/// The root element; nothing when the document cannot be read, is malformed or out of bounds.
std::optional<XMLNode> ParseBoundedXml(ITWStream& stream);
std::optional<XMLNode> ParseXmlFile(const LXFile& file);

/// Replaces `file` by `document` without its layout, or answers `kCannotCreateTemporaryFileErr`.
ErrorCode WriteDomToFile(const LXFile& file, const XMLNode& document);

}  // namespace brod
