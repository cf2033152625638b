#pragma once

#include "host/document.h"

namespace brod {

/// Every page item of the spreads and then of the masters, in every state and anchored ones too.
/// A master's item is listed once, as the original.
UIDList CollectDocumentPageItems(const IDocument& document);

}  // namespace brod
