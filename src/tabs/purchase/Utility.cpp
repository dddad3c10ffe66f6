/*
 * Maps food ids to picture numbers through a table, since the pictures do not follow id order.
 * Paths are built apart from loading, so a path can be had without touching a sprite.
 */
#include "tabs/purchase/Utility.h"

#include <fmt/format.h>

namespace Vesk::Scene::Purchase {

std::string Utility::ButtonSpritePath(std::int32_t odenId, bool selected) {
  // Food 4, selected, reads table entry 10 and gives od0_01_10. An id outside 0..18 makes at throw
  // std::out_of_range.
  return fmt::format(ODEN_RESOURCE, selected ? 1 : 2,
                     ODENID_SPRITEID_TABLE.at(static_cast<size_t>(odenId)));
}

std::string Utility::SlotSpritePath(std::int32_t odenId) {
  return fmt::format(ODENSLOT_RESOURCE, ODENID_SPRITEID_TABLE.at(static_cast<size_t>(odenId)));
}

engine::Sprite Utility::GetButtonSprite(std::int32_t odenId, bool selected) {
  return engine::Sprite::Load(ButtonSpritePath(odenId, selected));
}

engine::Sprite Utility::GetSlotSprite(std::int32_t odenId) {
  return engine::Sprite::Load(SlotSpritePath(odenId));
}

engine::Sprite Utility::GetButtonBadgeSprite(std::int32_t number) {
  return engine::Sprite::Load(fmt::format(BADGE_RESOURCE, number));
}

}  // namespace Vesk::Scene::Purchase
