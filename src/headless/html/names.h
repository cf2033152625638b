#pragma once

// What the page and its style sheet call things. No text of the document gets into a name.

#include "headless/document/model.h"

namespace headless {

WideString EffectStem(const Node& item);

/// The stem of `item` with one of the suffixes of host/html_effects.h.
WideString EffectName(const Node& item, WideView suffix);

/// The effect that shows that child of a multi-state object.
WideString StateEffectName(const Node& object, std::size_t state);

WideString BoxClass(const Node& item);
WideString BoxSelector(const Node& item);

/// The "id" of the page with that index.
WideString PageId(int page);

// The classes of the library's standing rules.
inline constexpr WideView kSpreadClass = u"spread";
inline constexpr WideView kPlacedClass = u"placed";
inline constexpr WideView kButtonClass = u"button";
inline constexpr WideView kClipClass = u"clip";
inline constexpr WideView kRoundClass = u"round";
inline constexpr WideView kLineClass = u"line";
inline constexpr WideView kGapClass = u"gap";
inline constexpr WideView kEmbeddingClass = u"embedding";

}  // namespace headless
