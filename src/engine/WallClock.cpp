/*
 * Converts between calendar fields, 100 ns tick counts and ISO 8601 text, and reads the system
 * clock. Both directions go through a day number counted from 1970, shifted to the year 1 origin
 * of ticks. Ticks hold local time: the UTC offset is carried beside them and never added in. Parse
 * uses the tick round trip to check its dates.
 */
#include "engine/WallClock.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day last; January 1970 thus belongs to year
  // 1969.
  y -= m <= 2;
  // Rounds down for negative years too, so the year within the 400-year era stays in 0..399.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Days since 1 March: the fraction yields the uneven month starts 0, 31 and 61 for March, April
  // and May.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Inverse of DaysFromCivil. Day 0 becomes 719468, which is day 135080 of era 4, in year 369 of it
// and 306 days after 1 March, so 1 January 1970.
void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

constexpr std::int64_t kDaysFrom0001To1970 = 719162;
constexpr Ticks kTicksPerDay = 86400 * kTicksPerSecond;

}  // namespace

Ticks LocalDateTime::ToTicks() const {
  const std::int64_t days =
      DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) +
      kDaysFrom0001To1970;
  return days * kTicksPerDay + (hour * 3600LL + minute * 60LL + second) * kTicksPerSecond +
         nanosecond / 100;
}

LocalDateTime LocalDateTime::FromTicks(Ticks ticks, int utcOffsetMinutes) {
  std::int64_t days = ticks / kTicksPerDay;
  Ticks rest = ticks % kTicksPerDay;
  // Division truncates towards zero, so a time before year 1 borrows a day: tick -1 is the last
  // tick of day -1.
  if (rest < 0) {
    rest += kTicksPerDay;
    --days;
  }
  LocalDateTime t;
  CivilFromDays(days - kDaysFrom0001To1970, t.year, t.month, t.day);
  const std::int64_t secs = rest / kTicksPerSecond;
  t.hour = static_cast<int>(secs / 3600);
  t.minute = static_cast<int>(secs / 60 % 60);
  t.second = static_cast<int>(secs % 60);
  t.nanosecond = static_cast<int>(rest % kTicksPerSecond) * 100;
  t.utcOffsetMinutes = utcOffsetMinutes;
  return t;
}

std::optional<LocalDateTime> LocalDateTime::Parse(std::string_view text) {
  LocalDateTime t;
  // sscanf needs a terminated string, which a view does not promise.
  const std::string s(text);
  int consumed = 0;
  if (std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &t.year, &t.month, &t.day, &t.hour,
                  &t.minute, &t.second, &consumed) != 6)
    return std::nullopt;
  std::string_view rest = text.substr(static_cast<size_t>(consumed));
  if (!rest.empty() && rest.front() == '.') {
    rest.remove_prefix(1);
    int digits = 0;
    long frac = 0;
    // Scales the fraction to nine digits and skips the rest: .25 is read as 25 and grows to
    // 250000000.
    while (!rest.empty() && rest.front() >= '0' && rest.front() <= '9') {
      if (digits < 9) {
        frac = frac * 10 + (rest.front() - '0');
        ++digits;
      }
      rest.remove_prefix(1);
    }
    if (digits == 0) return std::nullopt;
    while (digits++ < 9) frac *= 10;
    t.nanosecond = static_cast<int>(frac);
  }
  if (!rest.empty()) {
    if (rest == "Z") {
      t.utcOffsetMinutes = 0;
    } else {
      int hh = 0, mm = 0;
      const char sign = rest.front();
      if ((sign != '+' && sign != '-') || rest.size() != 6 ||
          std::sscanf(std::string(rest.substr(1)).c_str(), "%2d:%2d", &hh, &mm) != 2)
        return std::nullopt;
      // The sign covers hours and minutes alike: -03:30 gives -210.
      t.utcOffsetMinutes = (sign == '-' ? -1 : 1) * (hh * 60 + mm);
    }
  }
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 || t.minute > 59 ||
      t.second > 60 || t.year < 1)
    return std::nullopt;
  // Reject dates such as 02-30 by a round trip.
  const LocalDateTime back = FromTicks(t.ToTicks());
  // 30 February 2023 comes back as 2 March.
  if (back.day != t.day || back.month != t.month) return std::nullopt;
  return t;
}

std::string LocalDateTime::ToString() const {
  // Split without the sign, or -210 would put a minus on the minutes as well.
  const int off = utcOffsetMinutes < 0 ? -utcOffsetMinutes : utcOffsetMinutes;
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}{}{:02}:{:02}", year, month, day, hour,
                     minute, second, utcOffsetMinutes < 0 ? '-' : '+', off / 60, off % 60);
}

LocalDateTime SystemWallClock::Now() const {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t secs = system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&secs, &tm);
  LocalDateTime t;
  t.year = tm.tm_year + 1900;
  t.month = tm.tm_mon + 1;
  t.day = tm.tm_mday;
  t.hour = tm.tm_hour;
  t.minute = tm.tm_min;
  t.second = tm.tm_sec;
  t.nanosecond =
      static_cast<int>(duration_cast<nanoseconds>(now.time_since_epoch()).count() % 1'000'000'000);
  if (t.nanosecond < 0) t.nanosecond += 1'000'000'000;
  t.utcOffsetMinutes = static_cast<int>(tm.tm_gmtoff / 60);
  return t;
}

}  // namespace engine
