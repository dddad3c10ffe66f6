#pragma once
// Picture paths of the purchase screen.

#include <array>
#include <cstdint>
#include <string>

#include "engine/Sprite.h"

namespace Vesk::Scene::Purchase {

class Utility {
 public:
  // {0}: 1 selected, 2 unselected; {1}: the food's sprite number.
  static constexpr const char* ODEN_RESOURCE = "Textures/oden/od0_{:02}_{:02}";
  static constexpr const char* ODENSLOT_RESOURCE = "Textures/oden/od3_{:02}";
  static constexpr const char* BADGE_RESOURCE = "Textures/system/mark{:02}";
  // Sprite number by food id 0..18; ids above 18 have none.
  static constexpr std::array<std::int32_t, 19> ODENID_SPRITEID_TABLE = {
      0, 1, 2, 3, 10, 11, 12, 4, 5, 6, 13, 14, 15, 7, 8, 9, 16, 17, 18};

  static std::string ButtonSpritePath(std::int32_t odenId, bool selected);
  static std::string SlotSpritePath(std::int32_t odenId);
  static engine::Sprite GetButtonSprite(std::int32_t odenId, bool selected);
  static engine::Sprite GetSlotSprite(std::int32_t odenId);
  static engine::Sprite GetButtonBadgeSprite(std::int32_t number);
};

}  // namespace Vesk::Scene::Purchase
