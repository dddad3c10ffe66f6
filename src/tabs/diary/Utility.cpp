/*
 * Turns guest ids and balloon types into sprites by filling a two-digit number into a texture
 * path.
 */
#include "tabs/diary/Utility.h"

#include <fmt/format.h>

namespace Vesk::Scene::Diary {

// Guest 4 loads ch4_05, and the keeper's -1 loads ch4_00.
engine::Sprite Utility::GetGuestIcon(std::int32_t guestId) {
  return engine::Sprite::Load(fmt::format(GUEST_RESOURCE, guestId + 1));
}

engine::Sprite Utility::GetBalloonSprite(Json::Entity::BalloonType type) {
  return engine::Sprite::Load(fmt::format(BALLOON_RESOURCE, static_cast<std::int32_t>(type)));
}

}  // namespace Vesk::Scene::Diary
