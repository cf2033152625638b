#pragma once

#include "export/export_context.h"
#include "export/package/packager_output.h"
#include "host/xml.h"

namespace brod {

/// One "overlay" element for each overlay, inside the element that is open.
void WriteOverlayDescriptors(const OverlayList& overlays, IXMLOutStream& xml,
                             const ArticleExportContext& context);

/// Adds the files of the overlays and of their children. Those that do not exist are left out, as
/// they are from the descriptors.
ErrorCode ProcessOverlayResources(const OverlayList& overlays, PackagerOutput& output,
                                  const ArticleExportContext& context);

}  // namespace brod
