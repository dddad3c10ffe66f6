#pragma once
// The stall driven through the simulator: a new game or a prepared store,
// frames, touches and absences, with the game's objects at hand in between.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "data/GameDef.h"
#include "data/master/JsonManager.h"
#include "data/save/SaveManager.h"
#include "engine/Engine.h"
#include "sim/Simulator.h"
#include "stall/Balloon.h"
#include "stall/GameManager.h"
#include "stall/Guest.h"
#include "stall/GuestViewManager.h"
#include "stall/popups/EventPopup.h"

namespace stalltest {

inline constexpr double kFrame = 1.0 / 45.0;

inline sim::Scenario Header(std::uint64_t seed = 7) {
  sim::Scenario sc;
  sc.seed = seed;
  sc.clock = *engine::LocalDateTime::Parse(sim::kDefaultClock);
  return sc;
}

class StallTest : public ::testing::Test {
 protected:
  // locale: the game's language ("" for English).
  explicit StallTest(std::string locale = "") : sim{Options(std::move(locale))} {}
  static sim::SimOptions Options(std::string locale = "") {
    sim::SimOptions o;
    o.assetRoot = YATAI_TEST_ASSET_DIR;
    o.locale = std::move(locale);
    return o;
  }
  sim::Simulator sim;

  // A new store, the process started and the first help closed: foods 1, 2
  // and 3 in the pot for 10800 s.
  void NewGame(std::uint64_t seed = 7) {
    sim.Begin(Header(seed));
    sim.Start();
    sim.FirstLaunch();
  }
  Vesk::SaveData::SaveManager& save() { return sim.save(); }
  const Vesk::Json::JsonManager& master() { return *Vesk::Json::JsonManager::Instance(); }
  Guest& guest(int seat) { return sim.guest(seat); }
  Vesk::SaveData::Entity::GuestSeta& seta(int seat) {
    auto* s = sim.guest(seat).GetGuestSeta();
    if (!s) throw std::logic_error("seat " + std::to_string(seat) + " holds no guest");
    return *s;
  }

  // Frames of dt until pred holds (checked after each frame); false when
  // maxSeconds have passed first.
  bool RunUntil(const std::function<bool()>& pred, double maxSeconds, double dt = kFrame) {
    for (double t = 0; t < maxSeconds; t += dt) {
      sim.Frames(1, dt);
      if (pred()) return true;
    }
    return false;
  }

  // The player goes away: the app quits (with its save), the wall clock
  // moves on, and a new process plays one frame of dt.
  // Unless keepCard, the welcome-back card it brings is put away at once.
  void Away(double seconds, double dt = kFrame, bool keepCard = false) {
    sim.Quit();
    sim.AdvanceClock(seconds);
    sim.Start();
    if (dt > 0) sim.Frames(1, dt);
    if (!keepCard) DismissWelcomeBack();
  }

  // Every character has visited before, with this catch total.
  void MakeAllRegulars(int catchedCount = 0) {
    for (const auto& [id, c] : master().Characters()) {
      save().Guests[id] = {};
      save().Guests[id].catchedCount = catchedCount;
    }
  }

  // Three returning guests seated at once and active, by a restore step of
  // an hour that leaves them their first grumbles (cleared here).
  void SeatThreeRegulars(int catchedCount = 0, bool clearBalloons = true) {
    MakeAllRegulars(catchedCount);
    Away(3600);
    if (!clearBalloons) return;
    DestroyBalloons();
    // Without their special balloons the visits hold no parting words.
    for (int s = 0; s < 3; ++s)
      if (auto* v = guest(s).GetGuestSeta()) v->ExitEventGuchiId = -1;
  }

  // The welcome-back card an absence brought is closed and gone at once, so
  // a set-up by absence leaves the counter as the replay made it.
  void DismissWelcomeBack() {
    GameManager* gm = sim.gameManager();
    if (!gm || !gm->_popupLayerObj) return;
    for (size_t i = 0; i < gm->_popupLayerObj->childCount(); ++i) {
      auto* p = gm->_popupLayerObj->child(i)->GetComponent<EventPopup>();
      if (p && p->shown() && std::string(p->kind()) == "welcome_back") {
        p->OnTouchedClose();
        p->Remove();
        return;
      }
    }
  }

  // Removes every balloon at the end of the next frame (one frame of dt runs).
  void DestroyBalloons(double dt = kFrame) {
    for (Balloon* b : sim.balloons()) engine::Destroy(&b->object());
    sim.Frames(1, dt);
  }

  // A balloon of that guest and grumble, made as the guest's draw makes it.
  Balloon& MakeBalloon(int guestId, int guchiId) {
    engine::Object* o =
        engine::Instantiate(sim.seats()._balloonTemplate, &sim.balloonLayer(), false);
    auto* b = o->GetComponent<Balloon>();
    b->SetGuchi(guestId, guchiId, save().ServedFoodsPrice());
    return *b;
  }

  int SeatOf(int guestId) {
    const auto& ids = save().SeatGuestIds;
    const auto it = std::find(ids.begin(), ids.end(), guestId);
    return it == ids.end() ? -1 : static_cast<int>(it - ids.begin());
  }
  int BalloonsOf(int guestId) {
    int n = 0;
    for (Balloon* b : sim.balloons()) n += b->GuestId == guestId ? 1 : 0;
    return n;
  }
  // Every grumble of the guest caught once.
  void CatchAllOnce(int guestId) {
    auto& progress = save().Guchies[guestId];
    for (const auto& [gid, g] : master().Guchies().at(guestId)) progress[gid].catchedCount = 1;
  }
  // Touches the seat's bill or advice if it shows one.
  bool TryPay(int seat) {
    try {
      return sim.Pay(seat) == 1;
    } catch (const sim::SimError&) {
      return false;
    }
  }
  // Closes popups until none is left pending or shown.
  void CloseAllPopups(double maxSeconds = 60) {
    RunUntil(
        [&] {
          sim.ClosePopup();
          return GameManager::WaitingPopupCount == 0;
        },
        maxSeconds);
  }
};

}  // namespace stalltest
