/*
 * Parses URI references into decoded components, converts between files and "file" URIs, and
 * percent-encodes text. Parsing first escapes what the grammar forbids, then lets uriparser judge
 * the result and say whether there is a scheme, and then cuts up the escaped text itself. Decoding
 * comes last, on each component alone, so an escaped delimiter cannot be taken for a real one.
 */
#include "host/uri.h"

#include <fmt/core.h>
#include <uriparser/Uri.h>

#include <algorithm>

namespace {

bool IsAscii(char byte) { return static_cast<unsigned char>(byte) < 0x80; }
bool IsOneOf(char byte, std::string_view set) { return set.find(byte) != std::string_view::npos; }
bool IsHexDigit(char byte) { return IsOneOf(byte, "0123456789abcdefABCDEF"); }

void AppendEscaped(std::string& text, char byte) {
  text += fmt::format("%{:02X}", static_cast<unsigned char>(byte));
}

/// Cuts `text` before the first of `stops`, and answers what came before.
std::string_view TakeUntil(std::string_view& text, std::string_view stops) {
  // With no stop in the text `find_first_of` answers `npos`, so all of it is taken and `text` ends
  // up empty.
  const std::string_view taken = text.substr(0, text.find_first_of(stops));
  text.remove_prefix(taken.size());
  return taken;
}

bool TakePrefix(std::string_view& text, std::string_view prefix) {
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

/// Escapes what people write in addresses although the grammar does not allow it.
std::string EscapeForParsing(std::string_view text) {
  // Brackets belong to the grammar only around a numeric host.
  const bool hasNumericHost = text.find("//[") != std::string_view::npos;
  std::string escaped;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char byte = text[at];
    // "100%" becomes "100%25", while "%41" stays the escape that it already is.
    const bool isStrayPercent = byte == '%' && !(at + 2 < text.size() && IsHexDigit(text[at + 1]) &&
                                                 IsHexDigit(text[at + 2]));
    if (!IsAscii(byte) || isStrayPercent || IsOneOf(byte, " \"<>\\^`{|}") ||
        (IsOneOf(byte, "[]") && !hasNumericHost)) {
      AppendEscaped(escaped, byte);
    } else {
      escaped += byte;
    }
  }
  return escaped;
}

WideString Decode(std::string_view escaped) {
  std::string text(escaped);
  // Unescaping shortens the text in place and answers its new end: "a%20b" goes from 5 bytes to 3.
  text.resize(uriUnescapeInPlaceA(text.data()) - text.data());
  return FromUtf8(text);
}

}  // namespace

std::optional<URI> URI::Parse(WideView text) {
  const std::string escaped = EscapeForParsing(ToUtf8(text));
  UriUriA parsed;
  if (uriParseSingleUriExA(&parsed, escaped.data(), escaped.data() + escaped.size(), nullptr) !=
      URI_SUCCESS) {
    return std::nullopt;
  }
  // A colon alone proves no scheme: in "a/b:c" it belongs to the path.
  const bool hasScheme = parsed.scheme.first != nullptr;
  uriFreeUriMembersA(&parsed);

  // The parser takes the authority and the path further apart than any caller wants them.
  URI uri;
  std::string_view rest = escaped;
  if (hasScheme) {
    uri.scheme = Decode(TakeUntil(rest, ":"));
    TakePrefix(rest, ":");
  }
  if (TakePrefix(rest, "//")) uri.authority = Decode(TakeUntil(rest, "/?#"));
  uri.path = Decode(TakeUntil(rest, "?#"));
  if (TakePrefix(rest, "?")) uri.query = Decode(TakeUntil(rest, "#"));
  if (TakePrefix(rest, "#")) uri.fragment = Decode(rest);
  return uri;
}

bool URI::VerifyURI(WideView text) {
  const auto uri = Parse(text);
  return uri && uri->scheme;
}

std::optional<LXFile> URI::ToFile() const {
  const bool isLocal =
      !authority || authority->empty() || EqualsIgnoringCase(*authority, u"localhost");
  if (!scheme || !EqualsIgnoringCase(*scheme, u"file") || !isLocal || path.empty()) {
    return std::nullopt;
  }
  return LXFile(path);
}

std::optional<LXFile> URIToFile(WideView text) {
  const auto uri = URI::Parse(text);
  return uri ? uri->ToFile() : std::nullopt;
}

WideString FileToURI(const LXFile& file) {
  // A relative path goes without "//", after which its first component would be read as the
  // authority.
  return (file.IsAbsolute() ? u"file://" : u"file:") + EncodeURIPath(file.Path());
}

WideString EncodeURIComponent(WideView text) {
  constexpr std::size_t kEscapeLength = 3;
  const std::string bytes = ToUtf8(text);
  // Each byte may become three characters, and the library adds a terminator: "é" has 2 bytes in
  // UTF-8 and gets room for 7. Normalizing line breaks would need more room per byte.
  std::string escaped(bytes.size() * kEscapeLength + 1, '\0');
  const char* end = uriEscapeExA(bytes.data(), bytes.data() + bytes.size(), escaped.data(),
                                 /*spaceToPlus=*/URI_FALSE, /*normalizeBreaks=*/URI_FALSE);
  escaped.resize(end - escaped.data());
  return FromUtf8(escaped);
}

WideString EncodeURIPath(WideView path) {
  std::vector<WideString> components = Split(path, u'/');
  std::ranges::transform(components, components.begin(), EncodeURIComponent);
  return Join(components, u"/");
}

WideString EncodeNonAsciiForURI(WideView text) {
  std::string escaped;
  for (const char byte : ToUtf8(text)) {
    // Percent signs pass as ASCII, so escapes already in the text are not escaped twice.
    if (IsAscii(byte)) {
      escaped += byte;
    } else {
      AppendEscaped(escaped, byte);
    }
  }
  return FromUtf8(escaped);
}
