#include "shared/file_names.h"

#include <algorithm>

#include "host/uri.h"

namespace brod {
namespace {

constexpr WideView kReservedCharacters = u"\t\n\r:;<=>?\"/\\|\u00A9\u2022*%#&[]@!$'()+,";
constexpr WideView kUnportableCharacters = u":\\<>\"|?*;";
constexpr WideView kDocumentExtension = u".lecd";

bool IsUnportable(char16_t c) {
  return IsUnwritableInXml(c) || kUnportableCharacters.find(c) != WideView::npos;
}

WideView WithoutDocumentExtension(WideView name) {
  if (name.ends_with(kDocumentExtension)) name.remove_suffix(kDocumentExtension.size());
  return name;
}

}  // namespace

bool IsUnwritableInXml(char16_t c) {
  const bool isControl = c < u' ' && c != u'\t' && c != u'\n' && c != u'\r';
  return isControl || c == u'\uFFFE' || c == u'\uFFFF';
}

bool HasInvalidChars(WideView name) {
  return name.find_first_of(kReservedCharacters) != WideView::npos;
}

WideString StripInvalidChars(WideView name) {
  WideString stripped(name);
  // Names that differ only in characters that XML cannot hold would otherwise be one ID there.
  std::erase_if(stripped, [](char16_t c) {
    return IsUnwritableInXml(c) || kReservedCharacters.find(c) != WideView::npos;
  });
  return stripped;
}

WideString SanitizeFileName(WideView path, const VersionTriple& formatVersion) {
  WideString portable(path);
  std::ranges::replace_if(portable, IsUnportable, u'_');
  if (formatVersion < kFormatVersion23) return portable;

  std::vector<WideString> components = Split(portable, u'/');
  std::ranges::transform(components, components.begin(), StripWhiteSpace);
  return Join(components, u"/");
}

WideString StripDocumentExtension(WideView path) {
  return WideString(WithoutDocumentExtension(Split(path, u'/').back()));
}

WideString GetDocumentBaseName(WideView contentStackID, WideView documentName) {
  return StripWhiteSpace(contentStackID.empty() ? WithoutDocumentExtension(documentName)
                                                : contentStackID);
}

WideString MakeRelativePath(const LXFile& folder, const LXFile& file) {
  const std::vector<WideString> outer = folder.Components();
  const std::vector<WideString> inner = file.Components();
  return Join({std::ranges::mismatch(outer, inner).in2, inner.end()}, u"/");
}

bool IsAllowedLinkUri(WideView url) {
  const auto uri = URI::Parse(url);
  if (!uri) return false;
  if (uri->scheme) return true;
  if (uri->authority || uri->query || uri->fragment) return false;

  const std::vector<WideString> components = Split(uri->path, u'/');
  return EqualsIgnoringCase(components.front(), u"htmlresources") &&
         std::ranges::count(components, u"..") == 0;
}

}  // namespace brod
