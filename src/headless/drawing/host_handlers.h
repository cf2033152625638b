#pragma once

#include "headless/objects/object_model.h"

namespace headless {

/// Declares the classes of the host's own draw-event handlers, and the list that handlers hold.
void DeclareDrawEventHandlers(ObjectModel& model);

}  // namespace headless
