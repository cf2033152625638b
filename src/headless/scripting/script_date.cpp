/*
 * Matches the whole text against one pattern, reads its groups as calendar fields and then takes
 * the zone's offset off to get UTC. For example, 10:05 at +01:00 becomes 09:05.
 */
#include "headless/scripting/script_date.h"

#include <cstdint>
#include <regex>

namespace headless {
namespace {

constexpr char kPattern[] = R"((\d{4})-(\d\d)-(\d\d))"
                            R"((?:T(\d\d):(\d\d)(?::(\d\d)(?:\.\d{1,9})?)?)"
                            R"((?:Z|([+-])([01]\d|2[0-3])(?::?([0-5]\d))?)?)?)";

/// The pattern's groups.
enum Group : std::uint8_t {
  // The values follow the order of the pattern's capturing groups, so a new group there shifts
  // those after it.
  kYear = 1,
  kMonth,
  kDay,
  kHour,
  kMinute,
  kSecond,
  kSign,
  kZoneHours,
  kZoneMinutes
};

}  // namespace

std::optional<LXTime> ParseScriptDate(const std::string& text) {
  static const std::regex kForm(kPattern);
  std::smatch match;
  if (!std::regex_match(text, match, kForm)) return std::nullopt;
  // A part left out counts as 0, so a date alone means midnight UTC.
  const auto number = [&](Group group) {
    return match[group].matched ? std::stoi(match[group]) : 0;
  };

  const auto local = LXTime::FromCalendar({number(kYear), number(kMonth), number(kDay),
                                           number(kHour), number(kMinute), number(kSecond)})
                         .GetPoint();
  if (!local) return std::nullopt;
  const auto zone =
      std::chrono::hours(number(kZoneHours)) + std::chrono::minutes(number(kZoneMinutes));
  const LXTime utc(match[kSign] == "-" ? *local + zone : *local - zone);
  // The shift can carry a time at the calendar's edge beyond it, so the result is checked again.
  return utc.ToCalendar() ? std::optional(utc) : std::nullopt;
}

}  // namespace headless
