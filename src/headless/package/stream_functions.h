#pragma once

#include <minizip/ioapi.h>

#include "host/stream.h"

namespace headless {

/// Makes minizip read or write `stream` in place of a file that it would open by name. The stream
/// must outlive minizip's handle, and stays open after it.
///
/// A failed write shows only in the stream: told of one, minizip would leak an entry's header.
zlib_filefunc64_def StreamFunctions(ITWStream& stream);

}  // namespace headless
