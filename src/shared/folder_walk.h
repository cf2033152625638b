#pragma once

#include <optional>
#include <vector>

#include "host/lx_file.h"

namespace brod {

/// Every file and folder below `folder`, each folder before what it holds, as the host's walk
/// lists them, but nothing from outside the folder: a symbolic link to a folder is neither listed
/// nor entered, and one to a file is listed only when the file lies within the folder. Unlike the
/// host's walk that leaves links out, this one does not count the folder among the run's inputs as
/// a whole, so that the folder may still receive the run's output. Nothing when some folder cannot
/// be read.
std::optional<std::vector<LXFile>> ListWithinFolder(const LXFile& folder);

}  // namespace brod
