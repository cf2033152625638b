#pragma once

#include <optional>

#include "host/lx_file.h"

namespace brod {

/// What an HTML article's "orvex-presentation" meta element says of its pagination. Nothing when it
/// says nothing, or when the file is not well-formed XML.
std::optional<bool> IsPaginatedHtml(const LXFile& file);

}  // namespace brod
