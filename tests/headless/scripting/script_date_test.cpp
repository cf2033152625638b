/*
 * Parses date texts with ParseScriptDate and compares each result, written back as UTC ISO text,
 * with the expected string; a text that yields no time compares as "refused".
 */
#include "headless/scripting/script_date.h"

#include <gtest/gtest.h>

#include "host/iso_time.h"

namespace {

std::string InUtc(const std::string& text) {
  const auto time = headless::ParseScriptDate(text);
  return time ? ToUtf8(FormatIsoTime(*time).value()) : "refused";
}

TEST(ScriptDate, ReadsTheUsualIsoForms) {
  // Offsets are subtracted to reach UTC: 00:05:02 at +01:00 becomes 23:05:02 the day before, and
  // 23:30 at -01:00 on the last day of 9999 would need the year 10000.
  const std::pair<std::string, const char*> kCases[] = {
      {"2030-03-07T09:05:02Z", "2030-03-07T09:05:02Z"},
      {"2030-03-07T09:05:02.999Z", "2030-03-07T09:05:02Z"},
      {"2030-03-07T09:05", "2030-03-07T09:05:00Z"},
      {"2030-03-07", "2030-03-07T00:00:00Z"},
      {"2030-03-07T00:05:02+01:00", "2030-03-06T23:05:02Z"},
      {"2030-03-07T09:05:02-0330", "2030-03-07T12:35:02Z"},
      {"2030-02-30", "refused"},
      {"2030-03-07T25:00:00Z", "refused"},
      {"2030-03-07T09:05:02Z and more", "refused"},
      {"9999-12-31T23:30:00-01:00", "refused"},
      {"2030-03-07T09:05:02." + std::string(100'000, '1'), "refused"}};
  for (const auto& [text, utc] : kCases) EXPECT_EQ(InUtc(text), utc) << text.substr(0, 40);
}

}  // namespace
