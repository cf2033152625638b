#pragma once

#include "host/pdf_preferences.h"
#include "rendering/pdf_export.h"

namespace brod {

/// Tunes the host's preferences for viewing on a screen: sRGB, no printers' marks, and pictures at
/// the quality and resolution that `settings` come to.
void SetFixedPDFExportPrefs(IPDFExportPrefs& prefs, const PDFExportSettings& settings);

}  // namespace brod
