#pragma once

// The two files that tell a viewer what an HTML article consists of.

#include <vector>

#include "host/lx_file.h"
#include "html/overlay_objects.h"

namespace brod {

/// Lists the HTML file and the overlays' data files. False unless it was written in full.
[[nodiscard]] bool WriteOpfPackage(const LXFile& file, WideView htmlFileName,
                                   const OverlayObjects& overlays, bool hooksInstalled);

/// Lists the obfuscated fonts, by their paths in the package. False unless it was written in full.
[[nodiscard]] bool WriteEncryptionXml(const LXFile& file, const std::vector<WideString>& fontPaths);

}  // namespace brod
