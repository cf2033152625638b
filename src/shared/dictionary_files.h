#pragma once

// The two stored forms of a typed dictionary. A writer answers false when the stream fails, or the
// tree is deeper than `kMaxDictionaryDepth` (as one that contains itself is); what it wrote by then
// stays in the stream. A reader answers an empty pointer for anything damaged.

#include <optional>

#include "host/stream.h"
#include "shared/typed_dictionary.h"

namespace brod {

enum class DictionaryFormat { kXml = 0, kBinary = 1 };

inline constexpr int kMaxDictionaryDepth = 256;

/// Takes any value. An array with an empty slot cannot be written.
[[nodiscard]] bool WriteDictionaryBinary(const ObjectPtr& value, ITWStream& stream);
ObjectPtr ReadDictionaryBinary(ITWStream& stream);

/// Writes the entries of a dictionary. Empty array slots are left out; times keep whole seconds.
/// A time without ISO text (one outside the years 1601 to 9999) cannot be written. Reals that are
/// not finite are written "NaN", "INF" and "-INF".
[[nodiscard]] bool WriteDictionaryXml(const ObjectPtr& dictionary, ITWStream& stream);
ObjectPtr ReadDictionaryXml(ITWStream& stream);

/// Leaves the stream where it was. Whatever is not binary counts as XML; nothing for a stream that
/// cannot be read.
std::optional<DictionaryFormat> SniffDictionaryFormat(ITWStream& stream);

}  // namespace brod
