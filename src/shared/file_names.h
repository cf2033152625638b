#pragma once

#include "host/lx_file.h"
#include "shared/versions.h"

namespace brod {

/// Whether the package's XML documents could hold no name with this character: a control character
/// but tab, line feed and carriage return, U+FFFE or U+FFFF.
bool IsUnwritableInXml(char16_t c);

/// Whether `name` holds one of the characters that IDs and file names made from names must not.
bool HasInvalidChars(WideView name);
/// `name` without those characters, and without those that XML cannot hold.
WideString StripInvalidChars(WideView name);

/// A package path with "_" for each character that some viewer's file system or the package's XML
/// documents refuse. From format
/// 2.3.0 on, its components are trimmed of white space too.
WideString SanitizeFileName(WideView path, const VersionTriple& formatVersion);

/// The last component of `path`, without a final ".lecd".
WideString StripDocumentExtension(WideView path);
/// The article's name: its "ContentStackID", or else its first document's name.
WideString GetDocumentBaseName(WideView contentStackID, WideView documentName);

/// The path of `file` below the last folder that it shares with `folder`, with "/" separators.
WideString MakeRelativePath(const LXFile& folder, const LXFile& file);

/// Whether a hyperlink may lead there: a whole URI, or a path that stays below "HTMLResources".
bool IsAllowedLinkUri(WideView url);

}  // namespace brod
