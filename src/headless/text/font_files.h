#pragma once

#include <pango/pango.h>

namespace headless {

/// Counts the file of every font that the layout's text is set in among the run's inputs, whether
/// its line finds room in a frame or not: the text library has opened each of them.
void NoteFontFiles(PangoLayout* layout);

/// From the first call on, a replacement of any configuration file that the font library has loaded
/// is refused as that of an input. Call it before the font library is first used.
void WatchFontConfiguration();

}  // namespace headless
