#pragma once
// Game-wide constants of the stall.

#include <array>
#include <cstdint>

struct GameDef {
  // Weight of a grumble.
  enum class GuchiType : std::int32_t { LIGHT = 0, NORMAL = 1, IMPORTANT = 2 };

  static constexpr std::int32_t SEAT_NUM = 3;
  static constexpr float ODEN_MAX = 10800.0f;  // full pot, seconds
  static constexpr float GUEST_APPEAR_INTERVAL = 10.0f;
  static constexpr float STAY_TIME_MAX = 10800.0f;
  static constexpr std::int32_t GUCHI_COUNT_MAX = 30;
  static constexpr std::int32_t GUCHI_FEVER_COUNT_MAX = 50;
  static constexpr float SPOIL_TIME = 43200.0f;
  static constexpr std::int32_t SOIL_PAY = 10;
  static constexpr const char* POTFOOD_RESOURCE = "Textures/oden/od1_{0:D2}_{1:D2}";

  // Declared but read by no rule.
  static constexpr std::int32_t ODEN_SIIRE_MAX = 3;
  static constexpr std::int32_t FEVER_SPEED = 30;
  static constexpr std::int32_t ODEN_COUNT_MAX = 18;
  static constexpr std::int32_t POT_NUM = 8;

  static constexpr std::int32_t SEAT_EXIT = -1;
  static constexpr std::array<float, 3> GUEST_POSITION_X = {-176.0f, 8.4f, 188.3f};
  static constexpr std::int32_t NOTIFICATION_ODEN_POD_MIN_SEC = 180;
  static constexpr std::int32_t FEVER_HISPEED = 200;
  static constexpr std::int32_t FEEL_MAX_LV = 4;
  static constexpr std::int32_t REVEW_COUNT_MAX = 5;

  // Weighted catches at which a guest's regular level becomes LV2, LV3 and
  // LV4; the stall and the guest catalogue both read levels from these.
  static constexpr std::array<std::int32_t, 3> REGULAR_LEVEL_COUNTS = {50, 150, 300};

  // Key of the parting words a guest says after a grumble.
  static constexpr std::int32_t GetExitEvent(std::int32_t guestId, std::int32_t guchiId) {
    return guestId * 100 + guchiId;
  }
};
