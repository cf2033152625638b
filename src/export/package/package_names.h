#pragma once

// The names that an article package's writers and its readers must agree on.

#include "host/wide_string.h"

namespace brod {

/// The index document of an article before format 3.0.0, and that of a publication.
inline constexpr WideView kLegacyIndexName = u"Vellum.xml";

}  // namespace brod
