/*
 * Lists the linked files and fonts that a document needs and cannot find, as lines of text for a
 * warning. Both kinds are first gathered into sets, so a file or font used many times gives one
 * line, and the lines come in sorted order, files before fonts.
 */
#include "headless/document/missing_resources.h"

#include <fmt/core.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>

#include "headless/document/lecd/document_error.h"
#include "headless/text/font_files.h"
#include "host/file_system.h"
#include "host/links.h"

namespace headless {
namespace {

/// These stand for whatever font the machine has of that sort.
constexpr WideView kGenericFamilies[] = {u"serif", u"sans-serif", u"sans", u"monospace"};

// Fontconfig's objects each have their own destroy function, which is passed in beside the
// pointer.
template <class T>
using FontconfigPtr = std::unique_ptr<T, void (*)(T*)>;

std::set<LXFile> MissingFiles(const Document& document) {
  const ILinks& links = host::Links();
  std::set<LXFile> files;
  for (const LinkRef& link : links.GetLinks(document)) {
    // Links that lead to no local file are in state kElsewhere and are not reported.
    if (links.GetState(link) == LinkState::kMissing) files.insert(links.GetFile(link));
  }
  return files;
}

std::set<WideString> MissingFonts(const Model& model) {
  std::set<WideString> fonts;
  // Going through the stored properties instead of the nodes meets a master's text once, however
  // many pages show it.
  for (const Properties& properties : model.propertyStore) {
    const Text* text = std::get_if<Text>(&properties.content);
    if (!text) continue;
    for (const TextRun& run : text->runs) {
      if (!run.text.empty()) fonts.insert(run.style.font);
    }
  }
  // Asked only after gathering, so that each family costs one look-up.
  std::erase_if(fonts, IsFontInstalled);
  return fonts;
}

/// What the warning says of a linked file that cannot be found: that it is missing, or why it
/// cannot be reached. A folder that may not be searched is the nearest one that can be asked about.
std::string DescribeUnfound(const LXFile& file) {
  const int error = host::Files().GetStatus(file, NameLinks::kFollow).error;
  if (error == ENOENT || error == ENOTDIR) return fmt::format("{} is missing", Quoted(file.Path()));
  LXFile cause = file;
  if (error == EACCES) {
    // The file itself is not the cause, so the climb starts with its parent. If /a may not be
    // searched, /a/b/c.png leads to /a/b, which cannot be seen either, and then to /a, which can.
    // The root is its own parent and ends the loop.
    do {
      cause = cause.Parent();
    } while (!cause.Exists() && cause.Parent() != cause);
  }
  return fmt::format("{} cannot be read: {}: {}", Quoted(file.Path()), cause.Native(),
                     std::strerror(error));
}

}  // namespace

bool IsFontInstalled(const WideString& family) {
  if (std::ranges::count(kGenericFamilies, ToLower(family)) > 0) return true;
  WatchFontConfiguration();

  const FontconfigPtr<FcPattern> wanted(FcPatternCreate(), FcPatternDestroy);
  FcPatternAddString(wanted.get(), FC_FAMILY,
                     reinterpret_cast<const FcChar8*>(ToUtf8(family).c_str()));
  const FontconfigPtr<FcObjectSet> fields(FcObjectSetCreate(), FcObjectSetDestroy);
  // Listing gives only fonts that match the family, whereas FcFontMatch would offer a substitute.
  // No fields are requested, as only the count matters.
  const FontconfigPtr<FcFontSet> fonts(FcFontList(nullptr, wanted.get(), fields.get()),
                                       FcFontSetDestroy);
  return fonts && fonts->nfont > 0;
}

std::vector<std::string> DescribeMissingResources(const Document& document) {
  const std::string name = ToUtf8(document.GetName());
  std::vector<std::string> lines;
  for (const LXFile& file : MissingFiles(document)) {
    lines.push_back(fmt::format("{}: the linked file {}", name, DescribeUnfound(file)));
  }
  for (const WideString& font : MissingFonts(document.GetModel())) {
    lines.push_back(
        fmt::format("{}: the font {} is missing; another takes its place", name, Quoted(font)));
  }
  return lines;
}

}  // namespace headless
