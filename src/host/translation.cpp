/*
 * Fetches a translated pattern and fills in its placeholders in a single pass, so a "^1" inside a
 * parameter is not replaced again.
 */
#include "host/translation.h"

namespace host {

WideString Translate(WideView key, std::initializer_list<WideView> parameters) {
  const WideString pattern = Service<ITranslator>().Lookup(key);
  WideString text;
  for (std::size_t at = 0; at < pattern.size(); ++at) {
    // "^2" gives index 1. Anything below "1", even the terminator, wraps to a huge index, so the
    // "^" stays as text.
    const auto index = static_cast<std::size_t>(pattern[at + 1] - u'1');
    if (pattern[at] == u'^' && index < parameters.size()) {
      text += parameters.begin()[index];
      ++at;
    } else {
      text += pattern[at];
    }
  }
  return text;
}

}  // namespace host
