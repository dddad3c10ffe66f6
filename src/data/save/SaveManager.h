#pragma once
// All game state that outlives the app, in public fields the stall and the
// screens change directly. Loaded once when created; written to the
// preference store at the moments the game decides (Save).

#include <cstdint>
#include <vector>

#include "data/GameDef.h"
#include "data/OrderedMap.h"
#include "data/entity/SaveEntity.h"
#include "data/entity/StoredCollections.h"
#include "data/save/SaveFields.h"
#include "data/save/SceneRecords.h"
#include "engine/SingletonComponent.h"

namespace Vesk::SaveData {

using GuchiProgress = OrderedMap<std::int32_t, Entity::Guchi>;

class SaveManager : public engine::SingletonComponent<SaveManager> {
 public:
  static constexpr std::int32_t SAVE_VERSION = 1;
  static constexpr std::int32_t AUTO_SAVE_SPAN = 180;

  bool IsSaveInited = false;
  std::vector<std::int32_t> ReleasedFoodIds;
  OrderedMap<std::int32_t, GuchiProgress> Guchies;  // guest id -> grumbles caught
  OrderedMap<std::int32_t, Entity::Guest> Guests;
  Entity::SystemMenu SystemMenu;
  std::int32_t Money = 0;
  std::vector<std::int32_t> SeatGuestIds;
  std::vector<std::int32_t> ServedFoodIds;
  float ServedFoodsAvailableTime = 0;
  float GuestApperCountup = 0;
  std::int64_t Time = 0;  // wall-clock stamp of the last save; 0 once replayed
  bool IsGameClear = false;
  bool IsReview = true;
  std::int32_t ReviewCount = 0;

  // Sum of the sale prices of the foods in the pot, a repeated id counted each time.
  std::int32_t ServedFoodsPrice() const;

  // The pot's served-food time back to its full ODEN_MAX: a purchase, the
  // first launch and the debug tools fill it; only the stall clock drains it.
  void FillPot() { ServedFoodsAvailableTime = GameDef::ODEN_MAX; }

  void Load();
  void Save(bool isGameManager);
  // Counts frame time toward the 180 s save, and makes a save asked for by
  // SaveSoon once its second has passed.
  void AutoSave(float deltaTime);
  // A moment a player would hate to lose (a catch, a payment, a purchase, a
  // release): saved within SAVE_SOON_DELAY of frame time. Requests meanwhile
  // join that save, so a busy counter writes about once a second at most.
  void SaveSoon();
  static constexpr float SAVE_SOON_DELAY = 1.0f;
  void LoadReturnFromPause();
  void SaveReview();
  void ResetSeat();
  void FirstLaunch();

  void SaveBalloons(const BalloonList& list);
  BalloonList GetSaveBalloons();
  void DeleteBalloons();
  SeatList GetSaveSeatGuests();

  static Entity::GuestSeta DebugGetSeta(std::int32_t guestId);
  void DebugSaveGuestSeat(std::int32_t guestId);
  void DebugSaveGuestSeat(std::int32_t guestId, std::int32_t seatIndex);

  // The main scene's owner hands over its seats and balloons for Save(true)
  // once it has restored them, and releases them before it goes (a later
  // owner's stay). Until then Save(true) keeps the stored ones and the stamp.
  void SetSceneRecords(const SceneRecords* records);
  void ReleaseSceneRecords(const SceneRecords* records);

  bool isSaving() const { return _isSaveing; }
  float autoSaveTime() const { return _autoSaveTime; }
  bool saveSoonPending() const { return _saveSoonIn >= 0; }

 protected:
  void Awake() override;
  void OnApplicationQuit() override;
  void OnApplicationPause(bool pauseStatus) override;

 private:
  // Drops stored records the master data or the counter's limits rule out
  // (logged, the store copied aside first), so the scene restores only sound ones.
  void DropWhatTheGameCannotUse();
  void LoadField(const SaveField& f);
  void StoreField(const SaveField& f, bool keepStamp);
  void SaveScene(const SaveField& f);
  // Writes the store, trying once more when that fails; throws the second failure.
  void FlushStore();

  const SceneRecords* _sceneRecords = nullptr;
  bool _isSaveing = false;
  float _autoSaveTime = 0;
  float _saveSoonIn = -1;  // frame time left before the asked-for save; -1: none asked
};

}  // namespace Vesk::SaveData
