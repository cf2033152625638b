/*
 * Converts between times and UTC text of fixed-width fields, each followed by its own separator,
 * which the parser takes off one by one.
 */
#include "host/iso_time.h"

#include <fmt/core.h>

std::optional<WideString> FormatIsoTime(LXTime time) {
  const auto utc = time.ToCalendar();
  if (!utc) return std::nullopt;
  return FromUtf8(fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", utc->year, utc->month,
                              utc->day, utc->hour, utc->minute, utc->second));
}

std::optional<LXTime> ParseIsoTime(WideView text) {
  struct Field {
    int CalendarTime::*number;
    std::size_t digits;
    char16_t separator;
  };
  static constexpr Field kFields[] = {
      {&CalendarTime::year, 4, u'-'},   {&CalendarTime::month, 2, u'-'},
      {&CalendarTime::day, 2, u'T'},    {&CalendarTime::hour, 2, u':'},
      {&CalendarTime::minute, 2, u':'}, {&CalendarTime::second, 2, u'Z'},
  };

  const WideString stripped = StripWhiteSpace(text);
  WideView rest = stripped;
  CalendarTime utc;
  for (const Field& field : kFields) {
    const auto number = ParseInteger(rest.substr(0, field.digits));
    // The size is tested before the index, so text that ends early gives nothing instead of a read
    // past its end.
    if (!number || rest.size() <= field.digits || rest[field.digits] != field.separator) {
      return std::nullopt;
    }
    utc.*field.number = *number;
    // After the first round, "2014-03-07T09:05:02Z" has become "03-07T09:05:02Z".
    rest.remove_prefix(field.digits + 1);
  }
  const LXTime time = LXTime::FromCalendar(utc);
  // The loop checks no ranges, so a month of 13 gets this far.
  return time.IsValid() ? std::optional(time) : std::nullopt;
}
