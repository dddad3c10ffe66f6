// The frame's clock: the pot drain, the replay of an absence on the wall
// clock, pause and resume, and the pot pictures by the time left.

#include <cmath>
#include <functional>

#include "StallSim.h"
#include "engine/ui/Image.h"

namespace stalltest {
namespace {

using ClockTest = StallTest;

// The replay waits for more than 5 whole seconds on the wall clock.
TEST_F(ClockTest, AbsenceIsReplayedOnlyAfterSixWholeSeconds) {
  struct Case {
    double away;
    bool replayed;
  };
  for (const Case c : {Case{5.9, false}, Case{6.0, true}, Case{-30, false}, Case{3600, true}}) {
    SCOPED_TRACE(c.away);
    NewGame();
    sim.Quit();
    sim.AdvanceClock(c.away);
    sim.Start();
    const float potBefore = save().ServedFoodsAvailableTime;
    ASSERT_NE(save().Time, 0);
    sim.Frames(1, 0.01);
    const float drained = potBefore - save().ServedFoodsAvailableTime;
    if (c.replayed) {
      EXPECT_EQ(save().Time, 0);
      EXPECT_NEAR(drained, 0.01 + std::trunc(c.away + 0.01), 0.01);
    } else {
      EXPECT_NE(save().Time, 0) << "the stamp waits for a later frame";
      EXPECT_NEAR(drained, 0.01, 0.005);
    }
  }
}

// A stamp 4 s old: frames play on, and once it is 6 s old the whole 6 s are
// replayed on top of them.
TEST_F(ClockTest, YoungStampIsReplayedInFullOnceSixSecondsOld) {
  NewGame();
  sim.Quit();
  sim.AdvanceClock(4);
  sim.Start();
  const float pot = save().ServedFoodsAvailableTime;
  int frames = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        ++frames;
        return save().Time == 0;
      },
      5, 0.1));
  EXPECT_EQ(frames, 20) << "the frame that makes the stamp 6 s old replays it";
  EXPECT_NEAR(pot - save().ServedFoodsAvailableTime, 2.0 + 6.0, 0.01);
}

TEST_F(ClockTest, RestoreStepLeavesPopupQuietTimeAndAutoSaveAlone) {
  NewGame();
  sim.Frames(1, 0.1);
  sim.Quit();
  sim.AdvanceClock(7200);
  sim.Start();
  GameManager::GuchiDuration = 0;
  sim.Frames(1, 0.1);
  EXPECT_EQ(save().Time, 0);
  EXPECT_FLOAT_EQ(GameManager::GuchiDuration, 0.1f);
  EXPECT_FLOAT_EQ(save().autoSaveTime(), 0.1f);
}

// The pot never goes below 0; its last seconds still let guests arrive in
// the step that drained it.
TEST_F(ClockTest, PotDrainStopsAtZeroAndItsLastSecondsStillSeatGuests) {
  NewGame();
  MakeAllRegulars();
  save().ServedFoodsAvailableTime = 100;
  Away(3600);
  EXPECT_EQ(save().ServedFoodsAvailableTime, 0);
  EXPECT_EQ(std::count(save().SeatGuestIds.begin(), save().SeatGuestIds.end(), -1), 0)
      << "three returning guests seated in the restore step";
}

TEST_F(ClockTest, BackgroundTimeIsReplayedAfterResume) {
  NewGame();
  sim.Frames(10, kFrame);
  sim.Pause();
  EXPECT_NE(sim.engine().prefs().GetString("PREF_KEY_GAME_TIME"), "") << "going away saves";
  sim.AdvanceClock(600);
  sim.Resume();
  const float pot = save().ServedFoodsAvailableTime;
  sim.Frames(1, 0.05);
  EXPECT_EQ(save().Time, 0);
  EXPECT_NEAR(pot - save().ServedFoodsAvailableTime, 600.05, 0.01);
}

// A window system may send the app away and back, or quit it, before the
// main scene's first frame has restored the seats and balloons: the store
// keeps them, and the time away is still replayed.
TEST_F(ClockTest, SaveBeforeTheFirstFrameKeepsSeatsBalloonsAndAbsence) {
  struct Case {
    const char* name;
    std::function<void(sim::Simulator&)> beforeFirstFrame;
  };
  const Case cases[] = {
      {"away and back", [](sim::Simulator& s) { s.Pause(), s.Resume(); }},
      {"quit", [](sim::Simulator& s) { s.Quit(), s.AdvanceClock(1), s.Start(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewGame();
    SeatThreeRegulars(300, /*clearBalloons=*/false);
    const float pot = save().ServedFoodsAvailableTime;
    const size_t balloons = sim.balloons().size();
    ASSERT_GT(balloons, 0u);
    sim.Quit();
    sim.AdvanceClock(600);
    sim.Start();
    c.beforeFirstFrame(sim);
    sim.Frames(1, kFrame);
    EXPECT_EQ(save().Time, 0);
    EXPECT_GT(pot - save().ServedFoodsAvailableTime, 600) << "the absence was replayed";
    EXPECT_GE(sim.balloons().size(), balloons);
    for (int s = 0; s < 3; ++s) EXPECT_NE(guest(s).GetGuestSeta(), nullptr) << "seat " << s;
  }
}

// Which of the eight pot pieces show, and which of them sink, as the pot drains.
TEST_F(ClockTest, PotPicturesFollowTheTimeLeft) {
  struct Case {
    float left;
    std::vector<int> foods;
    std::string
        pieces;  // per piece: '-' hidden, 'f' floating, 's' sunk; then the food of each shown piece
    std::vector<int> pieceFoods;
  };
  const Case cases[] = {
      {10800, {1, 2, 3}, "ffffffff", {1, 2, 3, 1, 2, 3, 1, 2}},
      {5400, {1, 2, 3}, "fffffsss", {1, 2, 3, 1, 2, 3, 1, 2}},
      {2700, {1, 2}, "fffss---", {1, 2, 1, 2, 1}},
      {108, {4}, "fs------", {4, 4}},
      {0, {1, 2, 3}, "--------", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    NewGame();
    save().ServedFoodIds = c.foods;
    sim.Frames(1, kFrame);
    // The refresh runs every second; the drain meanwhile is too small to matter.
    save().ServedFoodsAvailableTime = c.left;
    sim.Frames(46, kFrame);
    std::string pieces;
    std::vector<int> foods;
    for (engine::Object* o : sim.gameManager()->_potObjs) {
      if (!o->activeSelf()) {
        pieces += '-';
        continue;
      }
      const std::string path = o->GetComponent<engine::ui::Image>()->sprite.path;
      pieces += path.ends_with("_02") ? 's' : 'f';
      foods.push_back(std::stoi(path.substr(path.size() - 5, 2)));
    }
    EXPECT_EQ(pieces, c.pieces);
    EXPECT_EQ(foods, c.pieceFoods);
  }
}

}  // namespace
}  // namespace stalltest
