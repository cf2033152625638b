#pragma once

#include <chrono>
#include <optional>

/// A date and a time of day in UTC.
struct CalendarTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

/// A point in time. A default one is not valid, and is earlier than every valid one.
class LXTime {
 public:
  using Point = std::chrono::sys_time<std::chrono::microseconds>;

  LXTime() = default;
  explicit LXTime(Point point) : point_(point) {}

  static LXTime CurrentTime();
  /// Not valid for a date that does not exist, or a year outside 1601 to 9999.
  static LXTime FromCalendar(const CalendarTime& time);

  bool IsValid() const { return point_.has_value(); }
  std::optional<Point> GetPoint() const { return point_; }
  /// Nothing for a time that `FromCalendar` could not have made.
  std::optional<CalendarTime> ToCalendar() const;

  friend auto operator<=>(const LXTime&, const LXTime&) = default;

 private:
  std::optional<Point> point_;
};
