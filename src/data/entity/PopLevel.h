#pragma once
// The familiarity level of a guest. Save records store it (GuestSeta::FeelLv),
// so it lives with them; everything else includes it from here.

#include <cstdint>
#include <optional>

namespace Vesk::Json::Entity {

enum class PopLevel : std::int32_t { LV1 = 1, LV2 = 2, LV3 = 3, LV4 = 4 };

// The level a stored number stands for; nullopt outside 1..4.
constexpr std::optional<PopLevel> PopLevelFrom(std::int32_t number) {
  if (number < static_cast<std::int32_t>(PopLevel::LV1) ||
      number > static_cast<std::int32_t>(PopLevel::LV4)) {
    return std::nullopt;
  }
  return static_cast<PopLevel>(number);
}

}  // namespace Vesk::Json::Entity
