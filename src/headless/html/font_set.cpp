#include "headless/html/font_set.h"

#include <unicode/utf16.h>

#include <algorithm>

#include "headless/document/missing_resources.h"
#include "headless/html/css_text.h"

namespace headless {
namespace {

constexpr std::int32_t kUnreadableFont = 1;

WideString FontStyle(bool italic) { return italic ? u"italic" : u"normal"; }

/// Where the face is not as bold or as slanted as the style, a browser makes up for it.
CHTMLNode::Attributes TextProperties(const FontFace& face, const TextStyle& style) {
  const int weight = style.bold ? std::max<int>(face.Weight(), PANGO_WEIGHT_BOLD) : face.Weight();
  return {{u"font-family", CssString(face.Family()) + u", sans-serif"},
          {u"font-weight", IntegerText(weight)},
          {u"font-style", FontStyle(style.italic || face.IsItalic())},
          {u"font-size", CssLength(style.size)},
          {u"color", CssColor(style.color)}};
}

void AddCharacters(WideView text, std::set<std::uint32_t>& characters) {
  for (std::size_t at = 0; at < text.size();) {
    UChar32 character = 0;
    U16_NEXT(text, at, text.size(), character);
    characters.insert(static_cast<std::uint32_t>(character));
  }
}

/// A family's name stands for its regular face.
std::optional<WideString> GlobalAddress(const FontFace& face, const HtmlExportOptions& options) {
  const bool regular = face.Weight() == PANGO_WEIGHT_NORMAL && !face.IsItalic();
  for (const auto& [name, address] : options.globalFonts) {
    if (name == face.Name() || (regular && name == face.Family())) return address;
  }
  return std::nullopt;
}

std::optional<std::string> FontFile(const FontFace& face, const FontFace::Used& used,
                                    const HtmlExportOptions& options) {
  std::optional<std::string> file;
  if (options.subsetFonts && face.AllowsSubsetting()) file = face.SubsetFile(used);
  if (!file) file = face.WholeFile();
  if (file && options.obfuscateFonts) ObfuscateFont(*file, options.fontKey);
  return file;
}

/// A browser cannot read an obfuscated file, and then takes the installed font if there is one.
void AddFontFace(CHTMLNode& parent, const FontFace& face, const WideString& url) {
  AddProperties(parent.Append(std::make_unique<Loom::CHTMLStyleBlock>(u"font-face")),
                {{u"font-family", CssString(face.Family())},
                 {u"font-weight", IntegerText(face.Weight())},
                 {u"font-style", FontStyle(face.IsItalic())},
                 {u"src", url + u", local(" + CssString(face.Name()) + u")"}});
}

}  // namespace

WideString FontSet::Use(PangoFont* font, const TextStyle& style, WideView text,
                        const std::vector<unsigned>& glyphs, CHTMLNode& styleSheet) {
  const FontFace face(font);
  FontFace::Used& used = faces_.try_emplace(face.Name(), UsedFace{face, {}}).first->second.used;
  AddCharacters(text, used.characters);
  used.glyphs.insert(glyphs.begin(), glyphs.end());
  used.texts.insert(ToUtf8(text));
  familiesAskedFor_.insert(style.font);

  const auto [entry, isNew] = classes_.try_emplace(TextProperties(face, style));
  auto& [properties, name] = *entry;
  if (isNew) {
    name = u"text-" + IntegerText(std::ssize(classes_));
    AddRule(styleSheet, u'.' + name, properties);
  }
  return name;
}

std::vector<HtmlFont> FontSet::Write(const HtmlExportOptions& options, OutputFolders& folders,
                                     CHTMLNode& styleSheet) const {
  CHTMLNode& rules = styleSheet.Prepend(std::make_unique<CHTMLNode>());
  std::vector<HtmlFont> fonts;
  for (const auto& [name, usedFace] : faces_) {
    const FontFace& face = usedFace.face;
    const auto address = GlobalAddress(face, options);
    HtmlFont& font = fonts.emplace_back(HtmlFont{.name = name,
                                                 .skipped = address || !options.embedFonts,
                                                 .embeddable = face.AllowsEmbedding()});
    if (address) AddFontFace(rules, face, u"url(" + CssString(*address) + u")");
    if (font.skipped || !font.embeddable) continue;

    if (const auto bytes = FontFile(face, usedFace.used, options)) {
      const WideString fileName = folders.NewName(HtmlFolder::kFonts).append(face.FileExtension());
      font.file = folders.Write(HtmlFolder::kFonts, fileName, *bytes);
      AddFontFace(rules, face, CssUrl(u"../" + font.file.Parent().Name() + u'/' + fileName));
    } else {
      font.failure = kUnreadableFont;
    }
  }
  for (const WideString& family : familiesAskedFor_) {
    if (!IsFontInstalled(family)) fonts.push_back({.name = family, .missing = true});
  }
  return fonts;
}

}  // namespace headless
