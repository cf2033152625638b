#pragma once

#include <pango/pango.h>

namespace headless {

/// Counts the file of every font that the layout's text is set in among the run's inputs, whether
/// its line finds room in a frame or not: the text library has opened each of them.
void NoteFontFiles(PangoLayout* layout);

/// From the first call on, a replacement of any configuration file that the font library has loaded
/// is refused as that of an input. Call it before the font library is first used: the first call
/// also waits for what `StartFontLibrary` began.
void WatchFontConfiguration();

/// Has the font library read its configuration and caches on a thread of its own, while the run
/// does other things first. A use of the library that comes before `WatchFontConfiguration` is as
/// sound, only slower: the library then reads them itself as well.
void StartFontLibrary();

}  // namespace headless
