#include "host/wide_string.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <array>
#include <charconv>
#include <cmath>

namespace {

icu::UnicodeString ToIcu(WideView text) {
  return {text.data(), static_cast<std::int32_t>(text.size())};
}

WideString FromIcu(const icu::UnicodeString& text) {
  return {text.getBuffer(), static_cast<std::size_t>(text.length())};
}

enum class Trailing { kIgnored, kRefused };

template <class Number>
std::optional<Number> ParseNumber(WideView text, Trailing trailing) {
  const std::string bytes = ToUtf8(StripWhiteSpace(text));
  const char* first = bytes.data();
  const char* last = first + bytes.size();
  if (bytes.starts_with('+') && !bytes.starts_with("+-")) ++first;

  Number number{};
  const auto [end, error] = std::from_chars(first, last, number);
  if (error != std::errc() || !std::isfinite(number)) return std::nullopt;
  if (trailing == Trailing::kRefused && end != last) return std::nullopt;
  return number;
}

template <class Number, class... Format>
WideString NumberText(Number number, Format... format) {
  constexpr std::size_t kLongestNumber = 48;
  std::array<char, kLongestNumber> digits{};
  const auto result = std::to_chars(digits.begin(), digits.end(), number, format...);
  return {digits.begin(), result.ptr};
}

}  // namespace

std::string ToUtf8(WideView text) {
  std::string bytes;
  ToIcu(text).toUTF8String(bytes);
  return bytes;
}

WideString FromUtf8(std::string_view text) {
  return FromIcu(
      icu::UnicodeString::fromUTF8({text.data(), static_cast<std::int32_t>(text.size())}));
}

WideString ToLower(WideView text) {
  WideString lower(text);
  for (char16_t& unit : lower) unit = static_cast<char16_t>(u_tolower(unit));
  return lower;
}

bool EqualsIgnoringCase(WideView a, WideView b) { return ToLower(a) == ToLower(b); }

bool IsWhiteSpace(char32_t character) { return u_isUWhiteSpace(static_cast<UChar32>(character)); }

WideString StripWhiteSpace(WideView text) {
  while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
  return WideString(text);
}

std::vector<WideString> Split(WideView text, char16_t separator) {
  std::vector<WideString> pieces;
  for (;;) {
    const std::size_t end = text.find(separator);
    pieces.emplace_back(text.substr(0, end));
    if (end == WideView::npos) return pieces;
    text.remove_prefix(end + 1);
  }
}

WideString Join(const std::vector<WideString>& pieces, WideView separator) {
  WideString text;
  for (const WideString& piece : pieces) {
    if (&piece != pieces.data()) text += separator;
    text += piece;
  }
  return text;
}

WideString ReplaceAll(WideView text, WideView what, WideView with) {
  WideString result;
  for (std::size_t at = 0; !what.empty() && (at = text.find(what)) != WideView::npos;) {
    result.append(text.substr(0, at)).append(with);
    text.remove_prefix(at + what.size());
  }
  return result.append(text);
}

WideString IntegerText(std::int64_t number) { return NumberText(number); }

WideString RealText(double number) {
  // Between these, plain digits are short enough, and every reader of documents takes them.
  constexpr double kSmallestPlain = 1e-6;
  constexpr double kLargestPlain = 1e15;
  const double size = std::abs(number);
  if (size == 0) return u"0";
  const bool plain = size >= kSmallestPlain && size < kLargestPlain;
  return plain ? NumberText(number, std::chars_format::fixed) : NumberText(number);
}

std::optional<std::int32_t> ParseLeadingInteger(WideView text) {
  return ParseNumber<std::int32_t>(text, Trailing::kIgnored);
}

std::optional<double> ParseLeadingReal(WideView text) {
  return ParseNumber<double>(text, Trailing::kIgnored);
}

std::optional<std::int32_t> ParseInteger(WideView text) {
  return ParseNumber<std::int32_t>(text, Trailing::kRefused);
}

std::optional<std::int64_t> ParseLongInteger(WideView text) {
  return ParseNumber<std::int64_t>(text, Trailing::kRefused);
}

std::optional<double> ParseReal(WideView text) {
  return ParseNumber<double>(text, Trailing::kRefused);
}
