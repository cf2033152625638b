#pragma once

// The overlay settings that designers put into the script labels of page items, and their readers.
// No reader fails: a value that is absent or unreadable is the property's default.

#include <map>

#include "host/uid.h"
#include "overlays/property_descriptors.h"
#include "shared/overlay_kind.h"
#include "shared/typed_dictionary.h"

namespace brod {

/// Each of these ends a setting within a default label.
inline constexpr WideView kSettingSeparators = u";,&\r\n";

/// From each key that older documents used to the label key that has replaced it.
const std::map<TWString, TWString>& LegacyLabelKeyMap();

/// The labels of one page item. The default label is read once, keyed labels at each question.
/// An object that cannot have labels reads as one that has none.
struct ScriptLabelReader {
  explicit ScriptLabelReader(UIDRef item);

  UIDRef item;
  TWString defaultLabel;
};

/// The keyed label or, when that is empty, what follows the key in the default label, up to the
/// next of `kSettingSeparators`.
TWString ReadLabelText(const ScriptLabelReader& reader, WideView labelKey);
bool HasLabelValue(const ScriptLabelReader& reader, const OverlayPropertyDescriptor& property);

/// "true" and "yes" are true in any case; every other text is false, and an empty one neither.
std::optional<bool> ParseLabelBool(WideView text);
bool ReadLabelBool(const ScriptLabelReader& reader, const BoolProperty& property);
/// But for white space, the whole text must be the number.
std::int32_t ReadLabelInt(const ScriptLabelReader& reader, const IntProperty& property);
double ReadLabelDouble(const ScriptLabelReader& reader, const RealProperty& property);
WideString ReadLabelString(const ScriptLabelReader& reader, const StringProperty& property);

/// The text as it stands, which may be any URL.
WideString ReadLabelPathString(const ScriptLabelReader& reader, const FileProperty& property);
/// The file of a "file" URI, or else of a path; a relative one starts at the document's folder.
/// It need not exist. Without a path when the label holds nothing.
LXFile ReadLabelFile(const ScriptLabelReader& reader, const FileProperty& property);
/// The same, but for an existing file it is the folder of that file.
LXFile ReadLabelFolder(const ScriptLabelReader& reader, const FileProperty& property);

/// The kind that "Type" declares. Images, containers and their like cannot be declared.
OverlayKind GetOverlayKindFromLabel(const ScriptLabelReader& reader);

// When the label holds a value, these store it under the property's dictionary key and say so.

bool CopyLabelBoolToDictionary(const ScriptLabelReader& reader, const ObjectPtr& dictionary,
                               const BoolProperty& property);
bool CopyLabelIntToDictionary(const ScriptLabelReader& reader, const ObjectPtr& dictionary,
                              const IntProperty& property);
bool CopyLabelDoubleToDictionary(const ScriptLabelReader& reader, const ObjectPtr& dictionary,
                                 const RealProperty& property);
bool CopyLabelStringToDictionary(const ScriptLabelReader& reader, const ObjectPtr& dictionary,
                                 const StringProperty& property);

}  // namespace brod
