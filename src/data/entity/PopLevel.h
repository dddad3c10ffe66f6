#pragma once
// The familiarity level of a guest. Save records store it (GuestSeta::FeelLv),
// so it lives with them; everything else includes it from here.

#include <cstdint>

namespace Vesk::Json::Entity {

enum class PopLevel : std::int32_t { LV1 = 1, LV2 = 2, LV3 = 3, LV4 = 4 };

}  // namespace Vesk::Json::Entity
