#pragma once

#include <string>
#include <string_view>

#include "host/document.h"

namespace test {

/// The text of a document with one page of 768 x 1024 that holds `items`: JSON objects with commas
/// between them. `more` are further members of the document, such as `"layers": [...]`.
std::string OnePage(std::string_view items, std::string_view more = {});

/// Writes `json` to `file`, with any folders that it needs, and opens it. Throws, and so fails the
/// test, when it does not open. A document that is open from that file is closed first.
/// In a `HostTest`: `OpenDocument(Path(u"a.lecd"), OnePage(...))`.
IDocument& OpenDocument(const LXFile& file, std::string_view json);

/// The item with that `id`; throws when there is none. For a master's item it is the original.
UIDRef Item(const IDocument& document, WideView id);
/// A master's item as it appears on the page with that index.
UIDRef Item(const IDocument& document, WideView id, int page);

/// What saving the document would write.
std::string SavedText(const IDocument& document);

}  // namespace test
