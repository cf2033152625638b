#pragma once

#include "host/plug_in.h"

namespace brod {

/// The object that `GetPlugIn` hands to the host.
IPlugIn& ThePlugIn();

}  // namespace brod
