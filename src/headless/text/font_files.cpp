/*
 * Makes known which files the setting of text depends on: fonts are noted with the file system
 * service as a layout's runs are walked, and configuration files are listed by a reader that
 * ProcessHolds is given. The font library may be started early on another thread, whose future is
 * shared by the functions that start it and wait for it.
 */
#include "headless/text/font_files.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangofc-font.h>

#include <future>
#include <mutex>

#include "headless/files/file_system.h"
#include "headless/files/process_holds.h"

namespace headless {
namespace {

void NoteFontFile(PangoFont* font) {
  // A run may have no font, or one that does not come from Fontconfig and so has no pattern to
  // ask.
  if (!font || !PANGO_IS_FC_FONT(font)) return;
  FcChar8* file = nullptr;
  FcPattern* pattern = pango_fc_font_get_pattern(PANGO_FC_FONT(font));
  // The string belongs to the pattern and must not be freed here.
  if (pattern && FcPatternGetString(pattern, FC_FILE, 0, &file) == FcResultMatch && file) {
    host::Service<FileSystem>().NoteLibraryRead(LXFile::FromNative(reinterpret_cast<char*>(file)));
  }
}

/// The files that the current configuration was read from. Its caches are mapped, and so the
/// process's own tables name them.
std::vector<LXFile> ConfigurationFiles() {
  std::vector<LXFile> files;
  FcStrList* list = FcConfigGetConfigFiles(nullptr);
  if (!list) return files;
  while (const FcChar8* file = FcStrListNext(list)) {
    files.push_back(LXFile::FromNative(reinterpret_cast<const char*>(file)));
  }
  FcStrListDone(list);
  return files;
}

std::future<void>& FontLibraryStart() {
  static std::future<void> start;
  return start;
}

void AwaitFontLibrary() {
  // get() leaves the future invalid, so a second wait returns at once.
  if (std::future<void>& start = FontLibraryStart(); start.valid()) start.get();
}

}  // namespace

void StartFontLibrary() {
  std::future<void>& start = FontLibraryStart();
  // Without the async policy the work could be deferred until get(), and nothing would be gained.
  if (!start.valid()) start = std::async(std::launch::async, [] { FcInit(); });
}

void NoteFontFiles(PangoLayout* layout) {
  for (const GSList* line = pango_layout_get_lines_readonly(layout); line; line = line->next) {
    for (const GSList* run = static_cast<PangoLayoutLine*>(line->data)->runs; run;
         run = run->next) {
      NoteFontFile(static_cast<PangoGlyphItem*>(run->data)->item->analysis.font);
    }
  }
}

void WatchFontConfiguration() {
  static std::once_flag watched;
  std::call_once(watched, [] {
    // Waits first, so that the reader is not registered while the library is still loading.
    AwaitFontLibrary();
    ProcessHolds::AddReader(ConfigurationFiles);
  });
}

}  // namespace headless
