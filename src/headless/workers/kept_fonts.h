#pragma once

#include <cairo.h>

#include <mutex>
#include <unordered_set>

#include "host/scope.h"

namespace headless {

/// Holds a reference to every scaled font that a recording may show, and to the font that Cairo
/// shows in its place when the recording is played back on an image surface, until no thread plays
/// recordings any more.
///
/// A scaled font whose count falls to nought stays in Cairo's font map, where any thread that asks
/// for the same font takes it up again. The thread that let it go meanwhile reads the font's cache
/// without a lock, and would abort on what it reads if the other had begun to draw with it. A
/// playback on a worker makes and lets go of such fonts with each run of glyphs, and the recording
/// lets go of its own fonts on whichever thread drops it last. Fonts kept here never fall to
/// nought, so that meeting can't happen.
class KeptFonts : Pinned {
 public:
  KeptFonts();
  /// Only once no other thread draws.
  ~KeptFonts();

  /// Keeps `font`, and the font that a playback on an image surface shows for it. From the thread
  /// that records, before the recording can reach another thread.
  void Keep(cairo_scaled_font_t* font);

 private:
  /// What an image surface asks of every font shown on it.
  cairo_font_options_t* imageOptions_;
  std::mutex mutex_;
  /// Each with a reference of its own.
  std::unordered_set<cairo_scaled_font_t*> fonts_;
};

}  // namespace headless
