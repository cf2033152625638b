#pragma once

// Makes the SWF files with which designers mark the place of an overlay.

#include <cstdint>
#include <string>
#include <string_view>

namespace test {

enum class SwfForm { kPlain, kCompressed };

/// The bytes of a placeholder file. `descriptor` is its XML: `<fpo type="video" id="a">...</fpo>`.
std::string Placeholder(std::string_view descriptor, SwfForm form = SwfForm::kPlain);

// The pieces of one, for tests of the reader.

std::string SwfTag(std::uint16_t code, std::string_view data);
std::string SwfBinaryDataTag(std::string_view data);
/// A file with these tags, and the end tag after them.
std::string SwfFile(std::string_view tags, SwfForm form = SwfForm::kPlain);

/// In zlib's form, as SWF files and PNG chunks have it.
std::string Deflate(std::string_view bytes);

}  // namespace test
