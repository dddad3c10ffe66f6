// Seats and arrivals: the countup, the choice of the guest, restore steps
// and guests leaving one at a time.

#include "StallSim.h"
#include "stall/GameModel.h"

namespace stalltest {
namespace {

using SeatsTest = StallTest;

int Seated(const std::vector<std::int32_t>& ids) {
  return static_cast<int>(std::count_if(ids.begin(), ids.end(), [](int id) { return id != -1; }));
}

// Arrivals come every 10 s of countup while a seat is free (every second at
// the debug speed); each is a first visit with its popup.
TEST_F(SeatsTest, ArrivalsComeEveryTenSecondsOfCountup) {
  for (const int highSpeed : {0, 1}) {
    SCOPED_TRACE(highSpeed);
    sim.Begin(Header());
    {
      engine::PreferenceStore prefs(sim.dataDir());
      prefs.SetInt("isHighSpeedMode", highSpeed);
      prefs.Save();
    }
    sim.Start();
    sim.FirstLaunch();
    // The countup always drops by 10, also at the debug speed.
    const std::vector<double> expected =
        highSpeed ? std::vector<double>{1, 11, 21} : std::vector<double>{10, 20, 30};
    std::vector<double> arrivals;
    int seated = 0;
    sim.afterFrame = [&] {
      const int now = Seated(save().SeatGuestIds);
      if (now > seated) arrivals.push_back(sim.time());
      seated = now;
    };
    const double t0 = sim.time();
    sim.RunFor(31);
    sim.afterFrame = nullptr;
    ASSERT_EQ(arrivals.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(arrivals[i] - t0, expected[i], 2 * kFrame);
    EXPECT_EQ(GameManager::WaitingPopupCount, 3) << "three new-guest popups requested";
  }
}

// A long absence seats at most three guests in its restore step; returning
// guests skip the welcome, and the rest of the countup waits for free seats.
TEST_F(SeatsTest, RestoreStepSeatsAtMostThreeReturningGuestsAtOnce) {
  NewGame();
  MakeAllRegulars();
  Away(3600, 0.05);
  EXPECT_EQ(Seated(save().SeatGuestIds), 3);
  for (int s = 0; s < 3; ++s) EXPECT_EQ(guest(s).status, Guest::Status::ACTIVE);
  EXPECT_NEAR(save().GuestApperCountup, 3600.05 - 30, 0.01);
  EXPECT_EQ(GameManager::WaitingPopupCount, 0);
}

TEST_F(SeatsTest, FirstVisitOnRestoreStepStillWelcomesWithPopup) {
  NewGame();
  Away(3600, 0.05);
  ASSERT_EQ(Seated(save().SeatGuestIds), 3);
  for (int s = 0; s < 3; ++s) EXPECT_EQ(guest(s).status, Guest::Status::READY);
  EXPECT_EQ(GameManager::WaitingPopupCount, 3);
  sim.RunFor(4.1);
  for (int s = 0; s < 3; ++s) EXPECT_EQ(guest(s).status, Guest::Status::ACTIVE);
}

// Nobody is seated while a guest's scene runs; the attempts still cost 10 s.
TEST_F(SeatsTest, NobodyIsSeatedDuringAGuestScene) {
  NewGame();
  GameManager::IsExitEvent = true;
  sim.RunFor(25);
  EXPECT_EQ(Seated(save().SeatGuestIds), 0);
  EXPECT_LT(save().GuestApperCountup, 10);
  GameManager::IsExitEvent = false;
  sim.RunFor(10.1);
  EXPECT_EQ(Seated(save().SeatGuestIds), 1);
}

// The candidates: refusals of seated guests (one way), completed guests that
// do not come back until the game is cleared, and the foods in the pot.
TEST_F(SeatsTest, ArrivingGuestIsDrawnAmongTheEligible) {
  struct Case {
    const char* name;
    std::vector<int> seats, pot, completed;
    bool cleared;
    std::set<int> expected;
  };
  const Case cases[] = {
      {"pot 6, 13, 16; 8 refused by seated 0", {0, -1, -1}, {6, 13, 16}, {}, false, {1, 4, 6}},
      {"8 refuses 0, who likes the pot", {8, -1, -1}, {1}, {}, false, {5}},
      {"2 and 7 refuse seated 1 but may come", {1, -1, -1}, {3, 9, 15}, {}, false, {2, 6, 7}},
      {"completed 1 does not come back", {-1, -1, -1}, {2}, {1}, false, {3}},
      {"after the last ending it does", {-1, -1, -1}, {2}, {1}, true, {1, 3}},
      {"completed 3 comes back", {-1, -1, -1}, {2}, {3}, false, {1, 3}},
      {"nobody likes nothing", {-1, -1, -1}, {}, {}, false, {}},
  };
  NewGame();
  sim.Frames(1, kFrame);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    save().SeatGuestIds = c.seats;
    save().ServedFoodIds = c.pot;
    save().IsGameClear = c.cleared;
    save().Guests.Clear();
    for (int id : c.completed) save().Guests[id].isCompleted = true;
    std::set<int> drawn;
    for (int i = 0; i < 300; ++i)
      if (auto id = sim.seats().GetAppearGuestNumber()) drawn.insert(*id);
    EXPECT_EQ(drawn, c.expected);
  }
}

// With the pot emptied, every guest wants to leave at once: the bills come
// one at a time, lowest seat first, each after the previous guest paid.
TEST_F(SeatsTest, GuestsLeaveOneAtATime) {
  NewGame();
  SeatThreeRegulars(300);
  save().ServedFoodsAvailableTime = 0;
  std::vector<int> order;
  int shown = 0;
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(RunUntil(
        [&] {
          int bills = 0;
          for (int s = 0; s < 3; ++s)
            if (guest(s).status == Guest::Status::FADEOUT && !guest(s).paid() &&
                guest(s).conversationObjects[2]->activeSelf())
              ++bills, shown = s;
          EXPECT_LE(bills, 1);
          return bills == 1;
        },
        10));
    order.push_back(shown);
    sim.RunFor(0.7);
    EXPECT_EQ(sim.Pay(std::nullopt), 1);
  }
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  sim.RunFor(1);
  EXPECT_EQ(Seated(save().SeatGuestIds), 0);
}

}  // namespace
}  // namespace stalltest
