// What a player would hate to lose is on disk a second later: a process killed
// after a catch, a payment or a purchase keeps it, and a busy counter still
// writes about once a second.

#include "StallSim.h"
#include "engine/Log.h"

namespace stalltest {
namespace {

using SaveSoonTest = StallTest;

// The process ends without its quit save, as a SIGKILL ends it.
void Kill(sim::Simulator& sim) {
  sim::Scenario sc = Header();
  sc.store = sim::Scenario::Store::kKeep;
  sim.Begin(sc);
}

TEST_F(SaveSoonTest, ACatchAPaymentAndAPurchaseSurviveAKillASecondLater) {
  NewGame();
  ASSERT_TRUE(RunUntil([&] { return !sim.balloons().empty(); }, 120));
  Balloon* b = sim.balloons().front();
  const int guestId = b->GuestId, guchiId = b->GuchiId;
  b->TouchBalloon();
  sim.RunFor(1.2);
  Kill(sim);
  sim.Start();
  ASSERT_TRUE(save().Guchies.ContainsKey(guestId));
  EXPECT_EQ(save().Guchies.at(guestId).at(guchiId).catchedCount, 1);
  // The caught balloon was on the bill; it does not come back to be caught again.
  for (Balloon* left : sim.balloons())
    EXPECT_FALSE(left->GuestId == guestId && left->GuchiId == guchiId);

  save().Money = 100000;
  ASSERT_TRUE(sim.Buy({1}));
  const int money = save().Money;
  sim.RunFor(1.2);
  Kill(sim);
  sim.Start();
  EXPECT_EQ(save().Money, money);
  EXPECT_EQ(save().ServedFoodIds, (std::vector<int>{1}));
}

TEST_F(SaveSoonTest, ABusyCounterWritesAboutOnceASecondAndTheAutoSaveStays) {
  NewGame();
  SeatThreeRegulars(300, /*clearBalloons=*/false);
  ASSERT_GE(sim.balloons().size(), 20u);
  engine::LogCapture log;
  // A catch every five frames for 20 catches: 2.2 s of a busy counter.
  for (int i = 0; i < 20; ++i) {
    for (Balloon* b : sim.balloons())
      if (!b->caught() && !b->IsExitEventGuchi) {
        b->TouchBalloon();
        break;
      }
    sim.Frames(5, kFrame);
  }
  sim.Frames(60, kFrame);
  int saves = 0;
  for (const auto& line : log.Lines()) saves += line == "info: SaveManager: Save";
  EXPECT_GE(saves, 2);
  EXPECT_LE(saves, 4);
  EXPECT_FALSE(save().saveSoonPending());
  // The 180 s save counts on by itself.
  EXPECT_GT(save().autoSaveTime(), 3.0f);
}

}  // namespace
}  // namespace stalltest
