/*
 * Wraps two folder paths, fixed at compile time, as LXFile values.
 */
#include "support/project_paths.h"

namespace test {

LXFile SourceFolder() { return LXFile::FromNative(BROD_SOURCE_DIR); }
LXFile BinaryFolder() { return LXFile::FromNative(BROD_BIN_DIR); }

}  // namespace test
