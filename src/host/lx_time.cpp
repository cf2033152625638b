/*
 * Converts between points in time and UTC calendar fields, with one range of years for both
 * directions. Bad input gives an empty result, and fractions of a second are lost on the way to
 * the calendar.
 */
#include "host/lx_time.h"

namespace chrono = std::chrono;

namespace {

constexpr int kFirstYear = 1601;
constexpr int kLastYear = 9999;

bool InRange(int value, int first, int last) { return value >= first && value <= last; }

}  // namespace

LXTime LXTime::CurrentTime() {
  return LXTime(chrono::floor<chrono::microseconds>(chrono::system_clock::now()));
}

LXTime LXTime::FromCalendar(const CalendarTime& time) {
  // Comes before the chrono types, which hold months and days in small unsigned values that an
  // out-of-range int would not survive.
  if (!InRange(time.year, kFirstYear, kLastYear) || !InRange(time.month, 1, 12) ||
      !InRange(time.day, 1, 31) || !InRange(time.hour, 0, 23) || !InRange(time.minute, 0, 59) ||
      !InRange(time.second, 0, 59)) {
    return {};
  }
  const chrono::year_month_day date = chrono::year(time.year) / time.month / time.day;
  // Catches days that their month lacks: 29 February passes for 2024 but not for 2023.
  if (!date.ok()) return {};
  return LXTime(chrono::sys_days(date) + chrono::hours(time.hour) + chrono::minutes(time.minute) +
                chrono::seconds(time.second));
}

std::optional<CalendarTime> LXTime::ToCalendar() const {
  constexpr chrono::sys_days kFirstDay = chrono::year(kFirstYear) / 1 / 1;
  constexpr chrono::sys_days kDayAfterLast = chrono::year(kLastYear + 1) / 1 / 1;
  if (!point_ || *point_ < kFirstDay || *point_ >= kDayAfterLast) return std::nullopt;

  // Rounds down, also before 1970: one second before it is 23:59:59 on 31 December 1969, not a
  // negative time on 1 January.
  const auto day = chrono::floor<chrono::days>(*point_);
  const chrono::year_month_day date(day);
  const chrono::hh_mm_ss clock(*point_ - day);
  return CalendarTime{static_cast<int>(date.year()),
                      static_cast<int>(static_cast<unsigned>(date.month())),
                      static_cast<int>(static_cast<unsigned>(date.day())),
                      static_cast<int>(clock.hours().count()),
                      static_cast<int>(clock.minutes().count()),
                      static_cast<int>(clock.seconds().count())};
}
