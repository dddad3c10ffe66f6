/*
 * Rewrites guests, grumble progress, foods, seats and balloons straight in the running save state,
 * reading master data to learn which grumbles a guest has. The two guest builders,
 * SetCharacterFlag and SetUnlimitedGuchiDebug, only add records, so a guest's old ones must be
 * removed first or they throw DebugDataError. A throw part-way leaves in place what was already
 * written.
 */
#include "debug/DebugDBDAO.h"

#include "data/GameDef.h"
#include "data/master/JsonManager.h"
#include "data/save/SaveManager.h"
#include "engine/Log.h"

namespace Vesk::Debug {
namespace {

using SaveData::SaveManager;
namespace E = SaveData::Entity;

SaveManager& Save() {
  return *SaveManager::Instance();
}
const Json::JsonManager& Master() {
  return *Json::JsonManager::Instance();
}

E::Guchi GuchiRecord(const Json::Entity::Guchi& master) {
  return {1, false, !master.diary_flag};
}

E::Balloon BalloonRecord(std::int32_t guestId, std::int32_t guchiId) {
  return {guestId, guchiId, 0, 10, 0, 0};
}

void AddGuest(std::int32_t charaId, std::int32_t catchedCount, bool completed) {
  if (!Save().Guests.Add(charaId, E::Guest{catchedCount, false, completed, false}))
    throw DebugDataError("guest " + std::to_string(charaId) + " already has a record");
}

void AddGuchies(std::int32_t charaId, SaveData::GuchiProgress dict) {
  if (!Save().Guchies.Add(charaId, std::move(dict)))
    throw DebugDataError("guest " + std::to_string(charaId) + " already has grumble progress");
}

const OrderedMap<std::int32_t, Json::Entity::Guchi>& MasterGuchies(std::int32_t charaId) {
  const auto* list = Master().Guchies().Find(charaId);
  if (!list) throw DebugDataError("guest " + std::to_string(charaId) + " has no grumbles");
  return *list;
}

}  // namespace

const std::map<std::int32_t, std::int32_t> DebugDBDAO::MinimumGuchiCount = {
    {2, 50}, {3, 150}, {4, 300}};

void DebugDBDAO::ReleaseAllFoods() {
  for (const auto& [id, food] : Master().Foods()) Save().ReleasedFoodIds.push_back(id);
}

// With soudanFinished, every grumble gets a record. Otherwise the last one is left out and becomes
// the balloon: ids 0, 1 and 2 give records for 0 and 1 and a balloon with 2.
void DebugDBDAO::SetCharacterFlag(std::int32_t charaId, bool soudanFinished) {
  Save().IsSaveInited = true;
  AddGuest(charaId, MinimumGuchiCount.rbegin()->second, soudanFinished);
  const auto& guchies = MasterGuchies(charaId);
  const std::int32_t lastId = guchies.entries().empty() ? -1 : guchies.entries().back().first;
  SaveData::GuchiProgress dict;
  for (const auto& [id, guchi] : guchies) {
    if (soudanFinished || id != lastId) {
      dict.Add(id, GuchiRecord(guchi));
      continue;
    }
    if (guchi.pop_character_id != -1 && guchi.pop_character_id != charaId) {
      // The other guest may already hold records, on which the nested call would throw. That call
      // passes true, so it takes the branch above for each grumble and does not nest further.
      DeleteCharaData(guchi.pop_character_id);
      SetCharacterFlag(guchi.pop_character_id, true);
    }
    SetBalloon(charaId, id);
  }
  AddGuchies(charaId, std::move(dict));
  if (soudanFinished) return;
  engine::Log::Debug("{}を中央へ座らせた", charaId);
  Save().DebugSaveGuestSeat(charaId);
}

void DebugDBDAO::DeleteCharaData(std::int32_t charaId) {
  Save().Guests.Remove(charaId);
  Save().Guchies.Remove(charaId);
}

void DebugDBDAO::DeleteCharaData() {
  Save().Guests.Clear();
  Save().Guchies.Clear();
}

void DebugDBDAO::DeleteFoodData() {
  Save().ReleasedFoodIds.clear();
}

void DebugDBDAO::DeleteCurrentSeatData() {
  Save().DeleteBalloons();
  Save().ResetSeat();
}

void DebugDBDAO::SetBalloon(std::int32_t guestId, std::int32_t guchiId) {
  Save().SaveBalloons({BalloonRecord(guestId, guchiId)});
  Save().SeatGuestIds = {-1, guestId, -1};
}

void DebugDBDAO::AddBalloon(std::int32_t guestId, std::int32_t guchiId) {
  // Edits a copy of the list and stores it back, so earlier balloons stay, whereas SetBalloon
  // replaces them.
  auto list = Save().GetSaveBalloons();
  list.push_back(BalloonRecord(guestId, guchiId));
  Save().SaveBalloons(list);
}

void DebugDBDAO::SetGameClear() {
  Save().IsGameClear = true;
}

void DebugDBDAO::SetOden(const std::vector<std::int32_t>& foodIds) {
  Save().ServedFoodIds = foodIds;
  Save().FillPot();
}

void DebugDBDAO::SetMoney(std::int32_t money) {
  Save().Money = money;
}

void DebugDBDAO::SetUnlimitedGuchiDebug(std::int32_t charaId, std::int32_t targetGuchiId,
                                        std::int32_t popGuchiId, std::int32_t seatIndex) {
  Save().IsSaveInited = true;
  // 150 catches, the threshold of level 3; SetCharacterFlag gives the highest one, 300.
  AddGuest(charaId, MinimumGuchiCount.at(3), false);
  SaveData::GuchiProgress dict;
  for (const auto& [id, guchi] : MasterGuchies(charaId)) {
    dict.Add(id, GuchiRecord(guchi));
    // The target itself is included: target 25 gives records through 25 and none for what follows.
    // A target missing from the table gives every grumble a record.
    if (id == targetGuchiId) break;
  }
  AddGuchies(charaId, std::move(dict));
  if (popGuchiId != -1) AddBalloon(charaId, popGuchiId);
  if (seatIndex != -1) Save().DebugSaveGuestSeat(charaId, seatIndex);
}

}  // namespace Vesk::Debug
