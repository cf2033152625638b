#pragma once

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <map>
#include <mutex>
#include <string>
#include <tuple>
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

  /// A face of the font file that `pattern` names, for recordings that other threads play back;
  /// null when the file cannot be opened. From the thread that records.
  ///
  /// Cairo keeps only a few faces of font files open, and closes one that another thread may be
  /// drawing with when a new one is opened; it never closes a face that it was given. So glyphs
  /// that workers draw come from these faces, which stay open, while Pango's own faces serve the
  /// thread that lays out and records.
  cairo_font_face_t* FaceOf(const FcPattern* pattern);

 private:
  /// What an image surface asks of every font shown on it.
  cairo_font_options_t* imageOptions_;
  std::mutex mutex_;
  /// Each with a reference of its own.
  std::unordered_set<cairo_scaled_font_t*> fonts_;
  /// By file, face index, synthetic bold and load flags; each with a reference of its own.
  std::map<std::tuple<std::string, int, bool, int>, cairo_font_face_t*> faces_;
};

}  // namespace headless
