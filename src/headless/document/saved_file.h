#pragma once

#include <string_view>

#include "host/error_code.h"
#include "host/lx_file.h"

namespace headless {

/// Makes `bytes` the next version of `file`, or a new file there. An existing file keeps its owner,
/// its group, its mode to the bit and every other name that it has: it is replaced by a draft that
/// has taken all of them, or, where the draft cannot take them (the file has hard links, or
/// belongs to someone whom this process cannot make the owner), written over in place, but only
/// after a draft of it all has reached the disk. `kFailure` with the reason noted leaves the
/// earlier version as it was, as far as the volume lets its bytes be put back.
ErrorCode SaveFile(const LXFile& file, std::string_view bytes);

}  // namespace headless
