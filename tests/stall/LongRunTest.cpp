// Thirty days at the stall: an evening of play a day with random catches,
// payments, conversations and purchases, and the rest of the day away
// (closed or in the background, replayed on return). Whatever happens, the
// stall's books and seats stay consistent.

#include <random>

#include "StallSim.h"

namespace stalltest {
namespace {

using LongRunTest = StallTest;

TEST_F(LongRunTest, ThirtyDaysKeepTheStallConsistent) {
  constexpr int kDays = 30;
  constexpr double kSession = 40 * 60;  // seconds of play a day
  constexpr double kDt = 0.5;
  std::mt19937 rng(2027);
  auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };

  NewGame(11);
  std::int32_t money = save().Money;
  bool buying = false;
  long long purchases = 0, payments = 0, catches = 0, restores = 0, endings = 0;
  std::set<int> visitors;
  auto check = [&] {
    auto& s = save();
    if (!buying) {
      ASSERT_GE(s.Money, money) << "money went down without a purchase";
    }
    money = s.Money;
    ASSERT_GE(GameManager::WaitingPopupCount, 0);
    std::set<int> seated;
    for (int i = 0; i < 3; ++i) {
      const int id = s.SeatGuestIds[static_cast<size_t>(i)];
      ASSERT_EQ(guest(i).GetGuestId(), id) << "seat " << i << " and its visit disagree";
      if (id == -1) continue;
      ASSERT_TRUE(seated.insert(id).second) << "guest " << id << " holds two seats";
      visitors.insert(id);
    }
    for (Balloon* b : sim.balloons()) {
      if (b->caught()) continue;  // a caught balloon may finish its flight after its guest
      ASSERT_TRUE(seated.count(b->GuestId)) << "balloon of guest " << b->GuestId << " who left";
    }
  };
  sim.afterFrame = [&] {
    check();
    if (::testing::Test::HasFatalFailure()) throw std::runtime_error("invariant broken");
  };

  for (int day = 0; day < kDays; ++day) {
    for (double t = 0; t < kSession; t += kDt) {
      sim.Frames(1, kDt);
      if (chance(0.3)) catches += sim.Catch(std::nullopt);
      if (chance(0.2)) payments += sim.Pay(std::nullopt);
      if (chance(0.3)) sim.Talk(std::nullopt);
      if (chance(0.2)) sim.ClosePopup();
      if (chance(0.05) && sim.LeaveEnding()) ++endings;
      // Restock when the pot runs low, with what the money buys.
      if (save().ServedFoodsAvailableTime < 600 && chance(0.01) && !sim.covered()) {
        std::vector<int> pick, released = save().ReleasedFoodIds;
        std::shuffle(released.begin(), released.end(), rng);
        std::int64_t price = 0;
        for (int id : released) {
          const int cost = master().Foods().at(id).cost_price;
          if (pick.size() < 3 && price + cost <= save().Money) pick.push_back(id), price += cost;
        }
        if (!pick.empty()) {
          // The purchase screen plays frames: the money may drop in any of them.
          buying = true;
          ASSERT_TRUE(sim.Buy(pick));
          buying = false;
          ASSERT_EQ(save().ServedFoodIds, std::vector<std::int32_t>(pick.begin(), pick.end()));
          ++purchases;
        }
      }
    }
    // Away until the next evening: closed, or in the background.
    const double away = 24 * 3600 - kSession;
    if (chance(0.5)) {
      sim.Quit();
      sim.AdvanceClock(away);
      sim.Start();
      EXPECT_EQ(save().Money, money) << "the quit saved the money";
    } else {
      sim.Pause();
      sim.AdvanceClock(away);
      sim.Resume();
    }
    sim.Frames(1, kDt);
    ++restores;
  }
  sim.afterFrame = nullptr;
  // The run did play: guests came and paid, food was bought and foods released.
  EXPECT_GT(payments, 50);
  EXPECT_GT(catches, 500);
  EXPECT_GT(purchases, 5);
  EXPECT_GT(save().ReleasedFoodIds.size(), 6u);
  EXPECT_GE(visitors.size(), 5u);
  RecordProperty("payments", std::to_string(payments));
  RecordProperty("endings", std::to_string(endings));
}

}  // namespace
}  // namespace stalltest
