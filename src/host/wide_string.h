#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// UTF-16 text, ordered by code units. It may hold lone surrogates.
using WideString = std::u16string;
using WideView = std::u16string_view;
/// Text that is, or may be, a key for `host::Translate`.
using TWString = WideString;
/// Text of the file library.
using KString = WideString;

/// Both directions replace what is malformed by U+FFFD.
std::string ToUtf8(WideView text);
WideString FromUtf8(std::string_view text);

WideString ToLower(WideView text);
bool EqualsIgnoringCase(WideView a, WideView b);

bool IsWhiteSpace(char32_t character);
WideString StripWhiteSpace(WideView text);

/// The pieces between the separators, empty ones included.
std::vector<WideString> Split(WideView text, char16_t separator);
WideString Join(const std::vector<WideString>& pieces, WideView separator);
WideString ReplaceAll(WideView text, WideView what, WideView with);

// Numbers are read and written the same way in every locale.

WideString IntegerText(std::int64_t number);
/// The shortest text that reads back as the same number; a whole number has no point.
WideString RealText(double number);

/// The number that the text starts with, white space aside; whatever follows it is ignored.
/// Nothing when there is none, or when it is out of the type's range or not finite.
std::optional<std::int32_t> ParseLeadingInteger(WideView text);
std::optional<double> ParseLeadingReal(WideView text);

/// As above, but nothing except white space may follow the number.
std::optional<std::int32_t> ParseInteger(WideView text);
std::optional<std::int64_t> ParseLongInteger(WideView text);
std::optional<double> ParseReal(WideView text);

/// The number that all of `text` spells in digits, as the program's own files and the system's
/// write it: no white space, and nothing before or after. Nothing when it is out of range.
template <class Number>
std::optional<Number> ParseDigits(std::string_view text) {
  Number number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}
