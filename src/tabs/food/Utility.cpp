/*
 * Turns a food id into its sprite, padding to two digits: 7 gives od2_01_07.
 */
#include "tabs/food/Utility.h"

#include <fmt/format.h>

namespace Vesk::Scene::Food {

std::string Utility::OdenSpritePath(std::int32_t odenId) {
  return fmt::format(ODEN_RESOURCE, odenId);
}

engine::Sprite Utility::GetOdenSprite(std::int32_t odenId) {
  return engine::Sprite::Load(OdenSpritePath(odenId));
}

}  // namespace Vesk::Scene::Food
