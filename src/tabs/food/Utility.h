#pragma once
// Picture paths of the food catalogue.

#include <cstdint>
#include <string>

#include "engine/Sprite.h"

namespace Vesk::Scene::Food {

class Utility {
 public:
  // {0}: the food id itself.
  static constexpr const char* ODEN_RESOURCE = "Textures/oden/od2_01_{:02}";
  static std::string OdenSpritePath(std::int32_t odenId);
  static engine::Sprite GetOdenSprite(std::int32_t odenId);
};

}  // namespace Vesk::Scene::Food
