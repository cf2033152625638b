#pragma once

#include <optional>

#include "host/stream.h"
#include "host/uid.h"
#include "overlays/fpo_descriptor.h"

namespace brod {

/// The descriptor of a plain or compressed SWF file whose last binary-data tag holds one. Damage
/// only ends the reading, and no length in the file makes it allocate more than a few megabytes.
std::optional<FPOOverlayParams> ReadFpoSwf(ITWStream& stream);

/// The descriptor of the file that a page item shows; nothing unless that is a placeholder.
std::optional<FPOOverlayParams> GetLinkedFpoDescriptor(UIDRef item);

}  // namespace brod
