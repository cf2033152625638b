/*
 * Asks fontconfig whether a family is installed by listing the fonts that match its name; listing,
 * unlike matching, offers no substitute, so an unknown family gives an empty set.
 */
#include "support/fonts.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace test {

bool HasFont(const std::string& family) {
  const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(
      FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, family.c_str(), nullptr), FcPatternDestroy);
  const std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(
      FcObjectSetBuild(FC_FAMILY, nullptr), FcObjectSetDestroy);
  const std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> fonts(
      FcFontList(nullptr, pattern.get(), objects.get()), FcFontSetDestroy);
  return fonts && fonts->nfont > 0;
}

}  // namespace test
