#pragma once
// Picture paths of the diary.

#include <cstdint>
#include <string>

#include "data/master/MasterEntity.h"
#include "engine/Sprite.h"

namespace Vesk::Scene::Diary {

class Utility {
 public:
  static constexpr std::int32_t OYAJI_ID = -1;  // the keeper, in place of a guest id
  // {0}: guest id + 1, so the keeper's icon is 00.
  static constexpr const char* GUEST_RESOURCE = "Textures/chara/ch4_{:02}";
  static constexpr const char* BALLOON_RESOURCE = "Textures/balloon/textindex{:02}";

  static std::int32_t GetOyajiId() { return OYAJI_ID; }
  static engine::Sprite GetGuestIcon(std::int32_t guestId);
  static engine::Sprite GetBalloonSprite(Json::Entity::BalloonType type);
};

}  // namespace Vesk::Scene::Diary
