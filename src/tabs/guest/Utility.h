/*
 * Holds the path patterns as compile-time constants beside the static functions that fill them, so
 * no instance is needed.
 */
#pragma once
// Picture paths of the guest catalogue.

#include <cstdint>
#include <string>

#include "data/entity/PopLevel.h"
#include "data/master/MasterEntity.h"
#include "engine/Sprite.h"

namespace Vesk::Scene::Guest {

class Utility {
 public:
  // {0}: guest group (id / CHARA_SPRITE_PER + 1), {1}: level + CHARA_SPRITE_PER × (id mod it).
  static constexpr const char* CHARA_RESOURCE = "Textures/chara/ch2_{:02}_{:02}";
  // Both the number of guests in a group and the step between their picture numbers; levels must
  // keep to four consecutive values, or two guests would share a picture.
  static constexpr std::int32_t CHARA_SPRITE_PER = 4;
  // {0}: the food id itself, so food 5 reads od3_05.
  static constexpr const char* ODEN_RESOURCE = "Textures/oden/od3_{:02}";
  // {0}: the numeric value of the level, so renumbering the enum changes the picture.
  static constexpr const char* GAUGE_RESOURCE = "Textures/system/level_{:02}";
  static constexpr const char* CELL_RESOURCE = "Textures/balloon/textindex{:02}";
  // {0}: guest id + 1, so no guest (-1) gives 00.
  static constexpr const char* CELL_LOCK_RESOURCE = "Textures/chara/ch5_{:02}";

  static std::string GuestImagePath(std::int32_t guestId, Json::Entity::PopLevel level);
  static engine::Sprite GetGuestImage(std::int32_t guestId, Json::Entity::PopLevel level);
  static engine::Sprite GetFoodSprite(std::int32_t foodId);
  static engine::Sprite GetGaugeSprite(Json::Entity::PopLevel level);
  static engine::Sprite GetCellSprite(Json::Entity::BalloonType balloonType);
  static engine::Sprite GetLockCellSprite(std::int32_t guestId);
};

}  // namespace Vesk::Scene::Guest
