#pragma once

#include <pango/pango.h>

namespace headless {

/// Gives every justified line that does not end its paragraph the whole width of `layout`. Pango
/// takes the space at which a line breaks out of the line, but when that space ends one of its
/// items it does not hand the room to the other spaces, and the line falls one space short; nor
/// does it take out the other spaces where a line breaks at several. Every space at the break takes
/// no room here. Must be called before anything has measured the lines, for Pango keeps what it
/// measures.
void FillJustifiedLines(PangoLayout* layout);

}  // namespace headless
