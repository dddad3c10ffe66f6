#pragma once
// The wall clock: local date and time, time-zone offset included. The game
// reads it only through the engine's current clock, so tests and the
// simulator can set and advance it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// 100 ns ticks since 0001-01-01 00:00:00 of local time.
using Ticks = std::int64_t;
inline constexpr Ticks kTicksPerSecond = 10'000'000;

struct LocalDateTime {
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  int nanosecond = 0;
  int utcOffsetMinutes = 0;

  Ticks ToTicks() const;
  static LocalDateTime FromTicks(Ticks ticks, int utcOffsetMinutes = 0);
  // "YYYY-MM-DDTHH:MM:SS" with optional fraction and "+HH:MM"/"Z" offset.
  static std::optional<LocalDateTime> Parse(std::string_view text);
  std::string ToString() const;  // ISO 8601 with the offset
};

class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual LocalDateTime Now() const = 0;
  Ticks NowTicks() const { return Now().ToTicks(); }
};

class SystemWallClock : public WallClock {
 public:
  LocalDateTime Now() const override;
};

class ManualWallClock : public WallClock {
 public:
  explicit ManualWallClock(LocalDateTime start = LocalDateTime::FromTicks(621355968000000000))
      : now_(start) {}
  LocalDateTime Now() const override { return now_; }
  void Set(LocalDateTime t) { now_ = t; }
  void AdvanceTicks(Ticks t) {
    now_ = LocalDateTime::FromTicks(now_.ToTicks() + t, now_.utcOffsetMinutes);
  }
  void AdvanceSeconds(double s) { AdvanceTicks(static_cast<Ticks>(s * kTicksPerSecond)); }

 private:
  LocalDateTime now_;
};

}  // namespace engine
