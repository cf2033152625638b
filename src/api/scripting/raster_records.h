#pragma once

// The option records of the two raster methods. Each ignores the keys that only the other knows;
// docs/scripts.md lists them.

#include "host/error_code.h"
#include "host/script_data.h"
#include "shared/typed_dictionary.h"

namespace brod {

class DocumentRasterizer;

ErrorCode ParseRasterOptionsRecord(DocumentRasterizer& rasterizer, const ScriptList& record);

/// Stores the entries as options of the rasterizer facade, which checks the words among them.
ErrorCode RasterOptionsToDictionary(const ObjectPtr& dictionary, const ScriptList& record);

}  // namespace brod
