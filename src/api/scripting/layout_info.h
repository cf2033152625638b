#pragma once

#include "host/document.h"
#include "host/script_data.h"

namespace brod {

/// The policy of the page at the top of the chain of `page`'s parents. Off when that one would
/// follow a parent too, or when some parent does not lie exactly under `page`.
PageLayoutPolicy ResolveParentPagePolicy(UIDRef page);

/// A list of eight values for each layout that has a name; docs/scripts.md says which.
ScriptList DescribeLayouts(const IDocument& document, bool resolveParentPages);

}  // namespace brod
