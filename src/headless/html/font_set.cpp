#include "headless/html/font_set.h"

#include <unicode/utf16.h>

#include <algorithm>

#include "headless/document/missing_resources.h"
#include "headless/html/css_text.h"

namespace headless {
namespace {

constexpr std::int32_t kUnreadableFont = 1;

WideString FontStyle(bool italic) { return italic ? u"italic" : u"normal"; }

/// CSS counts the angle of an oblique face clockwise, and the slant axis counter-clockwise.
WideString ObliqueAngle(float slant) { return CssNumber(-slant) + u"deg"; }

/// Where the face is not as bold or as slanted as the style, a browser makes up for it. An
/// instance of a variable face is named by where it stands on each axis too, so that a browser
/// draws the same instance, and not one of its own choosing.
CHTMLNode::Attributes TextProperties(const FontFace& face, const TextStyle& style) {
  const int weight = style.bold ? std::max<int>(face.Weight(), PANGO_WEIGHT_BOLD) : face.Weight();
  const std::optional<float> slant = face.Coordinate(kSlantAxis);
  CHTMLNode::Attributes properties = {
      {u"font-family", CssString(face.Family()) + u", sans-serif"},
      {u"font-weight", IntegerText(weight)},
      {u"font-style", slant && *slant != 0 && !face.IsItalic()
                          ? u"oblique " + ObliqueAngle(*slant)
                          : FontStyle(style.italic || face.IsItalic())},
      {u"font-size", CssLength(style.size)},
      {u"color", CssColor(style.color)}};
  WideString settings;
  for (std::size_t index = 0; index < face.Axes().size(); ++index) {
    char tag[4];
    hb_tag_to_string(face.Axes()[index].tag, tag);
    if (!settings.empty()) settings += u", ";
    settings +=
        CssString(FromUtf8({tag, sizeof tag})) + u' ' + CssNumber(face.Coordinates()[index]);
  }
  if (!settings.empty()) properties.emplace_back(u"font-variation-settings", settings);
  return properties;
}

/// A variable face stands for all the weights and slants of its axes.
WideString FaceWeight(const FontFace& face) {
  const auto axis = face.Axis(kWeightAxis);
  if (!axis) return IntegerText(face.Weight());
  return CssNumber(axis->min) + u' ' + CssNumber(axis->max);
}

WideString FaceStyle(const FontFace& face) {
  const auto axis = face.Axis(kSlantAxis);
  if (!axis || face.IsItalic()) return FontStyle(face.IsItalic());
  return u"oblique " + ObliqueAngle(axis->max) + u' ' + ObliqueAngle(axis->min);
}

void AddCharacters(WideView text, std::set<std::uint32_t>& characters) {
  for (std::size_t at = 0; at < text.size();) {
    UChar32 character = 0;
    U16_NEXT(text, at, text.size(), character);
    characters.insert(static_cast<std::uint32_t>(character));
  }
}

/// A family's name stands for its regular face, which a variable one holds when it is upright.
std::optional<WideString> GlobalAddress(const FontFace& face, const HtmlExportOptions& options) {
  const bool regular =
      (face.Axis(kWeightAxis) || face.Weight() == PANGO_WEIGHT_NORMAL) && !face.IsItalic();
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
                 {u"font-weight", FaceWeight(face)},
                 {u"font-style", FaceStyle(face)},
                 {u"src", url + u", local(" + CssString(face.Name()) + u")"}});
}

}  // namespace

WideString FontSet::Use(PangoFont* font, const TextStyle& style, WideView text,
                        const std::vector<unsigned>& glyphs, CHTMLNode& styleSheet) {
  const FontFace face(font);
  FontFace::Used& used =
      faces_.try_emplace({face.Name(), face.Key()}, UsedFace{face, {}}).first->second.used;
  AddCharacters(text, used.characters);
  if (!face.Axes().empty()) used.instances.insert(face.Coordinates());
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
  for (const auto& [nameAndKey, usedFace] : faces_) {
    const FontFace& face = usedFace.face;
    const WideString& name = nameAndKey.first;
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
