#pragma once

// The names that an article package's writers and its readers must agree on.

#include "host/wide_string.h"

namespace brod {

/// The index document of an article before format 3.0.0, and that of a publication.
inline constexpr WideView kLegacyIndexName = u"Vellum.xml";

// The documents of an article from format 3.0.0 on.
inline constexpr WideView kArticleIndexName = u"Article.xml";
inline constexpr WideView kOverlaysDocumentName = u"Overlays.xml";
inline constexpr WideView kManifestName = u"manifest.xml";

inline constexpr WideView kOverlayResourcesFolder = u"OverlayResources";
/// Where a package keeps what describes the package itself, such as which fonts are obfuscated.
inline constexpr WideView kMetaInfFolder = u"META-INF";

}  // namespace brod
