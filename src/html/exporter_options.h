#pragma once

// The export's options, as the host's HTML exporter takes them.

#include "host/html_exporter.h"
#include "shared/export_options.h"
#include "shared/export_result.h"

namespace brod {

HtmlExportOptions MakeExporterOptions(const ArticleExportOptions& options,
                                      const ArticleExportResult& switches, WideView articleName);

/// The 20 bytes of the SHA-1 digest of the name, in UTF-8 and without white space.
std::string ComputeFontObfuscationKey(WideView articleName);

}  // namespace brod
