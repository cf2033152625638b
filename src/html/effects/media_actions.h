#pragma once

// The library says what a movie or sound does by two effects, "running" and "paused". Viewers take
// a simpler syntax, with one effect for each action.

#include <map>
#include <set>

#include "host/html_dom.h"
#include "html/effects/action_lists.h"

namespace brod {

enum class MediaActionCode { kAutoplay, kPlay, kPause, kResume, kStop };

/// The actions that a page has for each movie and sound.
using MediaStateMap = std::map<UIDRef, std::set<MediaActionCode>>;

/// The player's own events, by which the effects keep in step with it.
inline constexpr std::pair<MediaActionCode, WideView> MediaFeedbackEvents[] = {
    {MediaActionCode::kPlay, u"play"},
    {MediaActionCode::kPause, u"pause"},
    {MediaActionCode::kStop, u"ended"},
};

void AddMediaFeedbackTriggers(Loom::CHTMLNode& rule, UIDRef media);

struct MediaConversion {
  /// The actions are those of the initial effect, where media can only start.
  bool initial = false;
  /// A list that plays from the start is made independent.
  bool independent = true;
};

/// `text` in the simpler syntax, whose actions are added to `used`. Nothing when some media action
/// has no counterpart there.
std::optional<WideString> ConvertMediaActions(WideView text, IDataBase& database,
                                              MediaConversion conversion, MediaStateMap& used);

/// Replaces the effects of `media`, whose element has the class `className`, by those for `codes`.
void WriteMediaEffects(Loom::CHTMLNode& styleSheet, UIDRef media, WideView className,
                       const std::set<MediaActionCode>& codes);

}  // namespace brod
