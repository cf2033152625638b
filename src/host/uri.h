#pragma once

#include <optional>

#include "host/lx_file.h"

/// A parsed URI reference. The text may hold spaces and non-ASCII characters, as designers write
/// them: "navto://Spring Issue". The components are decoded, and nothing when they are absent.
struct URI {
  std::optional<WideString> scheme;
  std::optional<WideString> authority;
  /// After an authority it is empty or begins with "/".
  WideString path;
  std::optional<WideString> query;
  std::optional<WideString> fragment;

  /// Nothing when `text` is not even a relative reference.
  static std::optional<URI> Parse(WideView text);
  /// Whether `text` is a whole URI: a reference with a scheme.
  static bool VerifyURI(WideView text);

  /// The file that a "file" URI on this machine names.
  std::optional<LXFile> ToFile() const;
};

/// The file that the text of a "file" URI names; nothing for any other text.
std::optional<LXFile> URIToFile(WideView text);
WideString FileToURI(const LXFile& file);

/// Percent-encodes all but letters, digits and "-._~".
WideString EncodeURIComponent(WideView text);
/// The same for each component of a path; the separators stay.
WideString EncodeURIPath(WideView path);
/// Percent-encodes only what is not ASCII.
WideString EncodeNonAsciiForURI(WideView text);
