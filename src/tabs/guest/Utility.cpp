/*
 * Fills a two-digit path pattern from an id or level and loads the sprite at that path. Nothing is
 * cached here, so every getter call goes to Sprite::Load.
 */
#include "tabs/guest/Utility.h"

#include <fmt/format.h>

namespace Vesk::Scene::Guest {

std::string Utility::GuestImagePath(std::int32_t guestId, Json::Entity::PopLevel level) {
  // Adding the divisor and taking the remainder again keeps the result in 0..3, since C++ lets %
  // return a negative value.
  const std::int32_t rest = ((guestId % CHARA_SPRITE_PER) + CHARA_SPRITE_PER) % CHARA_SPRITE_PER;
  // Guest 6 at level 2 gives group 6 / 4 + 1 = 2 and picture 2 + 4 * 2 = 10: ch2_02_10.
  return fmt::format(CHARA_RESOURCE, guestId / CHARA_SPRITE_PER + 1,
                     static_cast<std::int32_t>(level) + CHARA_SPRITE_PER * rest);
}

engine::Sprite Utility::GetGuestImage(std::int32_t guestId, Json::Entity::PopLevel level) {
  return engine::Sprite::Load(GuestImagePath(guestId, level));
}

engine::Sprite Utility::GetFoodSprite(std::int32_t foodId) {
  return engine::Sprite::Load(fmt::format(ODEN_RESOURCE, foodId));
}

engine::Sprite Utility::GetGaugeSprite(Json::Entity::PopLevel level) {
  return engine::Sprite::Load(fmt::format(GAUGE_RESOURCE, static_cast<std::int32_t>(level)));
}

engine::Sprite Utility::GetCellSprite(Json::Entity::BalloonType balloonType) {
  return engine::Sprite::Load(fmt::format(CELL_RESOURCE, static_cast<std::int32_t>(balloonType)));
}

engine::Sprite Utility::GetLockCellSprite(std::int32_t guestId) {
  return engine::Sprite::Load(fmt::format(CELL_LOCK_RESOURCE, guestId + 1));
}

}  // namespace Vesk::Scene::Guest
