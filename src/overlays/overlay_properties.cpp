/*
 * Turns the script labels of a page item into typed overlay settings. The typed readers take their
 * text through `TextOf`, which builds the prefixed key, and then `ReadLabelText`, which tries the
 * keyed label before the default one. From there the paths part: the Read functions put the
 * property's default in place of a missing value, while the Copy functions leave the dictionary
 * alone. The default label is fetched when the reader is built, so a reader made before that label
 * changes goes on using the old text.
 */
#include "overlays/overlay_properties.h"

#include <algorithm>

#include "host/labels.h"
#include "host/links.h"
#include "host/uri.h"
#include "overlays/overlay_words.h"

namespace brod {
namespace {

// A kind listed here also needs a row in `kOverlayKindWords`, or `GetOverlayKindFromLabel` has no
// word by which to find it.
constexpr OverlayKind kDeclarableKinds[] = {
    OverlayKind::kThreeSixty, OverlayKind::kAudio,     OverlayKind::kVideo,
    OverlayKind::kSlideshow,  OverlayKind::kImagePan,  OverlayKind::kPanorama,
    OverlayKind::kWebView,    OverlayKind::kHyperlink, OverlayKind::kAd,
};

TWString TextOf(const ScriptLabelReader& reader, const OverlayPropertyDescriptor& property) {
  return ReadLabelText(reader, property.LabelKey());
}

}  // namespace

ScriptLabelReader::ScriptLabelReader(UIDRef item)
    : item(item), defaultLabel(host::Labels().GetDefaultLabel(item)) {}

TWString ReadLabelText(const ScriptLabelReader& reader, WideView labelKey) {
  if (TWString keyed = host::Labels().GetLabel(reader.item, labelKey); !keyed.empty()) return keyed;

  // The key must bring its own "=". With the key `HL_openInApp=` and the label
  // `HL_reqNavConfirm=yes;HL_openInApp=no`, the rest is `no`. Without a later separator the value
  // runs to the end.
  const std::size_t key = reader.defaultLabel.find(labelKey);
  if (key == TWString::npos) return {};
  const WideView rest = WideView(reader.defaultLabel).substr(key + labelKey.size());
  return TWString(rest.substr(0, rest.find_first_of(kSettingSeparators)));
}

bool HasLabelValue(const ScriptLabelReader& reader, const OverlayPropertyDescriptor& property) {
  return !TextOf(reader, property).empty();
}

// Empty has to stay apart from false. For a setting whose default is true, an absent label reads
// as true, but "no" or "maybe" reads as false.
std::optional<bool> ParseLabelBool(WideView text) {
  if (text.empty()) return std::nullopt;
  return EqualsIgnoringCase(text, u"true") || EqualsIgnoringCase(text, u"yes");
}

bool ReadLabelBool(const ScriptLabelReader& reader, const BoolProperty& property) {
  return ParseLabelBool(TextOf(reader, property)).value_or(property.defaultValue);
}

std::int32_t ReadLabelInt(const ScriptLabelReader& reader, const IntProperty& property) {
  return ParseInteger(TextOf(reader, property)).value_or(property.defaultValue);
}

double ReadLabelDouble(const ScriptLabelReader& reader, const RealProperty& property) {
  return ParseReal(TextOf(reader, property)).value_or(property.defaultValue);
}

WideString ReadLabelString(const ScriptLabelReader& reader, const StringProperty& property) {
  return TextOf(reader, property);
}

WideString ReadLabelPathString(const ScriptLabelReader& reader, const FileProperty& property) {
  return TextOf(reader, property);
}

LXFile ReadLabelFile(const ScriptLabelReader& reader, const FileProperty& property) {
  const TWString text = TextOf(reader, property);
  if (text.empty()) return {};
  // The text is tried as a URI first; only when that gives no file is it taken as a plain path.
  return host::Links().ResolvePath(*reader.item.database, URIToFile(text).value_or(KFile(text)));
}

LXFile ReadLabelFolder(const ScriptLabelReader& reader, const FileProperty& property) {
  const LXFile file = ReadLabelFile(reader, property);
  return file.IsFile() ? file.Parent() : file;
}

OverlayKind GetOverlayKindFromLabel(const ScriptLabelReader& reader) {
  const auto kind = FindValue(kOverlayKindWords, TextOf(reader, property::kType));
  // The word table also knows kinds such as "Image", so finding a word is not enough. That one is
  // found, is not in the list, and becomes `kNone`.
  const bool declarable = kind && std::ranges::count(kDeclarableKinds, *kind) > 0;
  return declarable ? *kind : OverlayKind::kNone;
}

bool CopyLabelBoolToDictionary(const ScriptLabelReader& reader, const ObjectPtr& dictionary,
                               const BoolProperty& property) {
  const std::optional<bool> value = ParseLabelBool(TextOf(reader, property));
  // Without a value the && stops before the store, so an entry already under the key survives.
  return value && SetDictBool(dictionary, property.dictionaryKey, *value);
}

bool CopyLabelIntToDictionary(const ScriptLabelReader& reader, const ObjectPtr& dictionary,
                              const IntProperty& property) {
  const std::optional<std::int32_t> value = ParseInteger(TextOf(reader, property));
  return value && SetDictInt(dictionary, property.dictionaryKey, *value);
}

bool CopyLabelDoubleToDictionary(const ScriptLabelReader& reader, const ObjectPtr& dictionary,
                                 const RealProperty& property) {
  const std::optional<double> value = ParseReal(TextOf(reader, property));
  return value && SetDictReal(dictionary, property.dictionaryKey, *value);
}

bool CopyLabelStringToDictionary(const ScriptLabelReader& reader, const ObjectPtr& dictionary,
                                 const StringProperty& property) {
  const TWString value = TextOf(reader, property);
  return !value.empty() && SetDictString(dictionary, property.dictionaryKey, value);
}

}  // namespace brod
