#pragma once

#include <vector>

#include "host/document.h"

namespace headless {

/// Makes the hyperlinks and actions that name other files hold from another folder, as undoable
/// changes. Those that lead to one of `neighbours`, which will lie in that folder too, get its bare
/// name, and the rest an absolute path.
void RedirectDocumentReferences(IDocument& document, const std::vector<IDocument*>& neighbours);

}  // namespace headless
