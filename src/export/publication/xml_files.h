#pragma once

#include "host/error_code.h"
#include "host/xml.h"

namespace brod {

// An article's index comes from others, and is read with bounds: beside the host's bound on its
// bytes, it may hold no more nodes than `MostXmlNodes` allows, since each node costs far more
// memory than the few bytes it may take, and it may declare no entities, which a viewer refuses to
// read.

/// How many nodes a document of `size` bytes may hold: a number that grows with its size, up to a
/// bound that no real index reaches.
std::uint64_t MostXmlNodes(std::uint64_t size);

/// The root element of an index; nothing when it cannot be read, is malformed or out of bounds.
std::optional<XMLNode> ParseIndexStream(ITWStream& stream);
std::optional<XMLNode> ParseIndexFile(const LXFile& file);

/// The root element, as the host reads it; nothing when the file cannot be read or is malformed.
std::optional<XMLNode> ParseXmlFile(const LXFile& file);

/// Replaces `file` by `document` without its layout, or answers `kCannotCreateTemporaryFileErr`.
ErrorCode WriteDomToFile(const LXFile& file, const XMLNode& document);

}  // namespace brod
