#pragma once

#include <string>

namespace test {

/// Whether a font of `family` is installed. A test that needs one beyond the Liberation fonts
/// asks first, and is skipped without it.
bool HasFont(const std::string& family);

}  // namespace test
