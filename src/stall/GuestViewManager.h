#pragma once
// The seat manager: fills free seats with guests, runs the three guests'
// frame in a fixed order (ageing, the grumble cycle, the reset), restores
// the counter after a restart and routes a caught balloon to its guest.

#include <array>
#include <cstdint>
#include <optional>

#include "engine/Component.h"
#include "engine/Scene.h"

class Guest;
namespace Vesk {
class GameModel;
}

class GuestViewManager : public engine::Component {
 public:
  engine::Object* _guestSeatLeft = nullptr;
  engine::Object* _guestSeatCenter = nullptr;
  engine::Object* _guestSeatRight = nullptr;
  engine::Object* _balloonLayerObj = nullptr;
  engine::Template _balloonTemplate;

  void UpdateSeat(float deltaTime, float servedFoodsAvailableTime, bool isRestore,
                  float restoreServedFoodsAvailableTime, bool isFever);
  bool UpdateGuestSeat(bool isRestore, float restoreServedFoodsAvailableTime);
  void UpdateEmptySeat();
  std::optional<std::int32_t> GetAppearGuestNumber();
  void DrawGuest(int pos, Guest& guest, bool isRestore);
  void RestoreGuestSetas();
  void ExitSeat(int seatIndex);
  bool ContainsSeat(std::int32_t guestId) const;
  Guest* GetGuestObject(std::int32_t guestId);

  void AddGuestCharge(std::int32_t guestId, std::int32_t price);
  void AddGuchiCollectCount(std::int32_t guestId, std::int32_t guchiType);
  void AddSpoilGuchiCollectionCount(std::int32_t guestId);
  void AddExitEventId(std::int32_t guestId, std::int32_t exitEventId);

  void StartGuestExitEvent(std::int32_t guestId);
  void StartCharaEnding(std::int32_t guestId);
  void ReleaseGlayoutGuest();
  void RemoveGuest(std::int32_t guestId);

  Guest* guest(int seat) const { return _guests[static_cast<size_t>(seat)]; }
  bool isEmpty() const { return _isEmpty; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Grey(std::int32_t guestId);

  Vesk::GameModel* _model = nullptr;
  bool _isEmpty = false;
  std::array<Guest*, 3> _guests = {nullptr, nullptr, nullptr};
};
