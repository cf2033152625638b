#pragma once

#include <string_view>

namespace headless {

/// Throws a `DocumentError` unless `text` is JSON that a tree can hold without loss and that can
/// be walked by recursion: no object has a key twice, and nothing is nested absurdly deep.
void CheckJsonSyntax(std::string_view text);

}  // namespace headless
