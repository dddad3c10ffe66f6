/*
 * Builds lookup tables and id lists from the master data. The two tables are filled on first
 * request and then kept, with a flag for each, so a change in the master data shows up only after
 * the matching Set method is called again. The id lists are built anew on each call, because the
 * list of completed guests depends on the current save. The object survives scene changes and its
 * tables with it.
 */
#include "stall/GameModel.h"

#include <algorithm>

#include "data/master/JsonManager.h"
#include "data/save/SaveManager.h"

namespace Vesk {

void GameModel::Awake() {
  engine::engine().DontDestroyOnLoad(&object());
}

const OrderedMap<std::int32_t, std::vector<std::int32_t>>&
GameModel::GuestIdGroupByFavoriteFoodId() {
  if (!_foodsBuilt) SetGuestIdGroupByFavoriteFoodId();
  return _guestIdGroupbyFoodIds;
}

const OrderedMap<std::int32_t, std::vector<std::int32_t>>& GameModel::NgGuestIdGroupByGuestId() {
  if (!_ngBuilt) SetNgGuestIdGroupByGuestId();
  return _ngGuestIdGroupbyGuestId;
}

void GameModel::SetGuestIdGroupByFavoriteFoodId() {
  const auto* json = Json::JsonManager::Instance();
  _guestIdGroupbyFoodIds.Clear();
  for (const auto& [foodId, food] : json->Foods()) {
    std::vector<std::int32_t> ids;
    for (const auto& [id, c] : json->Characters())
      if (std::find(c.favorite_food_ids.begin(), c.favorite_food_ids.end(), foodId) !=
          c.favorite_food_ids.end())
        ids.push_back(id);
    // Added even when no guest likes the food, so a lookup by a known food id finds an empty list.
    _guestIdGroupbyFoodIds.Add(foodId, std::move(ids));
  }
  _foodsBuilt = true;
}

void GameModel::SetNgGuestIdGroupByGuestId() {
  _ngGuestIdGroupbyGuestId.Clear();
  for (const auto& [id, c] : Json::JsonManager::Instance()->Characters())
    _ngGuestIdGroupbyGuestId.Add(id, c.ng_character_ids);
  _ngBuilt = true;
}

std::vector<std::int32_t> GameModel::NoRevisitGuestIds() const {
  const auto* save = SaveData::SaveManager::Instance();
  std::vector<std::int32_t> out;
  for (const auto& [id, c] : Json::JsonManager::Instance()->Characters()) {
    // Guests with this flag are left out of the result even when they are completed.
    if (c.advise_revisit_flag) continue;
    // A guest without a save record does not count as completed.
    if (const auto* g = save->Guests.Find(id); g && g->isCompleted) out.push_back(id);
  }
  return out;
}

std::vector<std::int32_t> GameModel::GuestIds() const {
  std::vector<std::int32_t> out;
  for (const auto& [id, c] : Json::JsonManager::Instance()->Characters()) out.push_back(id);
  return out;
}

}  // namespace Vesk
