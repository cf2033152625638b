#pragma once

#include "native/recognisers/recognisers.h"

namespace brod {

/// The record for an item that is itself a hyperlink which a viewer can follow; else null.
RecordPtr RecogniseHyperlink(UIDRef item, const ItemSite& site);

/// One record for each column of a text item that has such hyperlinks.
RecordList CollectTextHyperlinks(UIDRef item, const ItemSite& site);

}  // namespace brod
