#pragma once
// All game state that outlives the app, in public fields the stall and the
// screens change directly. Loaded once when created; written to the
// preference store at the moments the game decides (Save).

#include <cstdint>
#include <vector>

#include "data/OrderedMap.h"
#include "data/entity/SaveEntity.h"
#include "data/entity/StoredCollections.h"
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
  // The main scene has put the stored seats and balloons back. Until then a
  // save keeps the stored ones and the stored stamp (the absence is still due).
  bool IsSceneRestored = false;

  // Sum of the sale prices of the foods in the pot, a repeated id counted each time.
  std::int32_t ServedFoodsPrice() const;

  void Load();
  void Save(bool isGameManager);
  void AutoSave(float deltaTime);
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

  bool isSaving() const { return _isSaveing; }
  float autoSaveTime() const { return _autoSaveTime; }

 protected:
  void Awake() override;
  void OnApplicationQuit() override;
  void OnApplicationPause(bool pauseStatus) override;

 private:
  void SaveScene();

  bool _isSaveing = false;
  float _autoSaveTime = 0;
};

}  // namespace Vesk::SaveData
