#pragma once

#include "host/lx_file.h"

namespace test {

/// The top of the source tree.
LXFile SourceFolder();
/// The folder with the built command and module.
LXFile BinaryFolder();

}  // namespace test
