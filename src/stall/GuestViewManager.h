#pragma once
// The seat manager: fills free seats with guests, runs the three guests'
// frame in a fixed order (ageing, the grumble cycle, the reset), restores
// the counter after a restart and routes a caught balloon to its guest.

#include <array>
#include <cstdint>
#include <optional>

#include "data/save/SceneRecords.h"
#include "engine/Component.h"
#include "engine/Scene.h"
#include "rules/StallStep.h"
#include "stall/Guest.h"

namespace Vesk {
class GameModel;
}

// It owns the seats and the balloon layer, so it hands their records to the
// save; it is the host its seated guests ask to leave and to grey the others.
class GuestViewManager : public engine::Component,
                         public Vesk::SaveData::SceneRecords,
                         public SeatHost {
 public:
  engine::Object* _guestSeatLeft = nullptr;
  engine::Object* _guestSeatCenter = nullptr;
  engine::Object* _guestSeatRight = nullptr;
  engine::Object* _balloonLayerObj = nullptr;
  engine::Template _balloonTemplate;

  // One frame of the counter, in this order:
  //  1. Arrivals: while the pot holds food (or, on a restore step, held it
  //     before the step) and a seat is free, the countup grows by the step
  //     and each GUEST_APPEAR_INTERVAL of it (divided by DebugSpeed) seats one
  //     guest on a random free seat, at most SEAT_NUM a frame; so a restore
  //     step seats up to three.
  //  2. Ageing: every guest's UpdateGuest, seats 0, 1, 2.
  //  3. The grumble cycle: passes over the seats, right to left, each guest
  //     making at most one balloon a pass, until a pass makes none; a guest
  //     with several intervals in hand makes several balloons.
  //  4. Every guest that grumbled in 3 resets its waiting time.
  // The step includes a restore step's replayed absence.
  void UpdateSeat(const rules::StallStep& step);
  bool UpdateGuestSeat(const rules::StallStep& step);
  void UpdateEmptySeat();
  std::optional<std::int32_t> GetAppearGuestNumber();
  void DrawGuest(int pos, Guest& guest, bool isRestore);
  void RestoreGuestSetas();
  void ExitSeat(int seatIndex) override;
  bool ContainsSeat(std::int32_t guestId) const;
  Guest* GetGuestObject(std::int32_t guestId);

  // A caught balloon: its price on the guest's bill, and weight on its catch
  // count (a spoiled balloon, weight 0, counts once and raises no level).
  void OnCaught(std::int32_t guestId, std::int32_t price, std::int32_t weight);
  void AddGuestCharge(std::int32_t guestId, std::int32_t price);
  void AddGuchiCollectCount(std::int32_t guestId, std::int32_t guchiType);
  void AddSpoilGuchiCollectionCount(std::int32_t guestId);
  void AddExitEventId(std::int32_t guestId, std::int32_t exitEventId);

  void StartGuestExitEvent(std::int32_t guestId) override;
  void StartCharaEnding(std::int32_t guestId) override;
  void ReleaseGlayoutGuest() override;
  void RemoveGuest(std::int32_t guestId);

  Guest* guest(int seat) const { return _guests[static_cast<size_t>(seat)]; }
  bool isEmpty() const { return _isEmpty; }

  Vesk::SaveData::SeatList SaveSeatRecords(std::size_t seatCount) const override;
  Vesk::SaveData::BalloonList SaveBalloonRecords() const override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Grey(std::int32_t guestId);

  Vesk::GameModel* _model = nullptr;
  bool _isEmpty = false;
  std::array<Guest*, 3> _guests = {nullptr, nullptr, nullptr};
};
