#include "headless/xml/xml_text.h"

#include <algorithm>
#include <span>

namespace headless {
namespace {

constexpr char16_t kReplacementCharacter = u'\uFFFD';

struct Range {
  char16_t first;
  char16_t last;
};

// From XML 1.0, without the characters beyond 16 bits.
constexpr Range kNameStart[] = {
    {u':', u':'},     {u'A', u'Z'},     {u'_', u'_'},     {u'a', u'z'},     {0xC0, 0xD6},
    {0xD8, 0xF6},     {0xF8, 0x2FF},    {0x370, 0x37D},   {0x37F, 0x1FFF},  {0x200C, 0x200D},
    {0x2070, 0x218F}, {0x2C00, 0x2FEF}, {0x3001, 0xD7FF}, {0xF900, 0xFDCF}, {0xFDF0, 0xFFFD},
};
constexpr Range kNameRest[] = {
    {u'-', u'.'}, {u'0', u'9'}, {0xB7, 0xB7}, {0x300, 0x36F}, {0x203F, 0x2040},
};
// Surrogates pass here; the conversion to UTF-8 replaces the lone ones.
constexpr Range kCharacters[] = {{u'\t', u'\n'}, {u'\r', u'\r'}, {u' ', 0xFFFD}};

struct Escape {
  char16_t character;
  WideView entity;
};

// A reader would turn a bare carriage return, and any white space in a value, into something else.
constexpr Escape kTextEscapes[] = {
    {u'&', u"&amp;"}, {u'<', u"&lt;"}, {u'>', u"&gt;"}, {u'\r', u"&#13;"}};
constexpr Escape kValueEscapes[] = {{u'&', u"&amp;"},  {u'<', u"&lt;"},   {u'>', u"&gt;"},
                                    {u'"', u"&quot;"}, {u'\r', u"&#13;"}, {u'\n', u"&#10;"},
                                    {u'\t', u"&#9;"}};

bool IsIn(std::span<const Range> ranges, char16_t unit) {
  return std::ranges::any_of(ranges, [&](Range r) { return unit >= r.first && unit <= r.last; });
}

std::string Escaped(WideView text, std::span<const Escape> escapes) {
  WideString escaped;
  for (const char16_t unit : text) {
    const auto escape = std::ranges::find(escapes, unit, &Escape::character);
    if (escape != escapes.end()) {
      escaped += escape->entity;
    } else {
      escaped += IsIn(kCharacters, unit) ? unit : kReplacementCharacter;
    }
  }
  return ToUtf8(escaped);
}

}  // namespace

std::string XmlName(WideView name) {
  WideString clean;
  for (const char16_t unit : name) {
    const bool allowed = IsIn(kNameStart, unit) || (!clean.empty() && IsIn(kNameRest, unit));
    clean += allowed ? unit : u'_';
  }
  return clean.empty() ? "_" : ToUtf8(clean);
}

std::string XmlText(WideView text) { return Escaped(text, kTextEscapes); }

std::string XmlAttributeValue(WideView text) { return Escaped(text, kValueEscapes); }

std::string XmlCommentText(WideView text) {
  // A comment has no "--", and does not end in "-".
  std::string comment;
  for (const char byte : Escaped(text, {})) {
    if (byte == '-' && comment.ends_with('-')) comment += ' ';
    comment += byte;
  }
  return comment.ends_with('-') ? comment + ' ' : comment;
}

}  // namespace headless
