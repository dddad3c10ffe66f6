// The stall's rules called as plain functions: no scene, no engine.

#include <gtest/gtest.h>

#include <deque>
#include <optional>

#include "data/GameDef.h"
#include "rules/ArrivalRules.h"
#include "rules/Stall.h"
#include "rules/StallStep.h"
#include "rules/VisitRules.h"

namespace {

using Vesk::Json::Entity::PopLevel;
using Vesk::SaveData::Entity::GuestSeta;

// Hands out the draws a test chose, and records the ranges asked.
class ScriptedRandom : public rules::RandomSource {
 public:
  explicit ScriptedRandom(std::deque<int> draws) : draws_(std::move(draws)) {}
  // Draws come out in the order given, and min is returned once they run out. The range is
  // recorded either way, but a scripted draw is not checked against it.
  int Range(int min, int max) override {
    asked.push_back({min, max});
    const int d = draws_.empty() ? min : draws_.front();
    if (!draws_.empty()) draws_.pop_front();
    return d;
  }
  std::vector<std::pair<int, int>> asked;

 private:
  std::deque<int> draws_;
};

TEST(StallStepTest, AnAbsenceOverFiveSecondsIsReplayedAndThePotNeverGoesBelowZero) {
  struct Case {
    float dt;
    std::optional<float> gap;
    float pot;
    float step, potAfter;
    bool restore;
  };
  // The gap is added to the frame time before the pot is reduced: 0.1 + 6 = 6.1, and 100 - 6.1 =
  // 93.9. With 3600.1 the subtraction would go negative, so the pot stops at 0 while step keeps
  // its full length.
  const Case cases[] = {
      {0.1f, std::nullopt, 100, 0.1f, 99.9f, false},  // no stamp waits
      {0.1f, 5.0f, 100, 0.1f, 99.9f, false},          // five whole seconds are not an absence
      {0.1f, 6.0f, 100, 6.1f, 93.9f, true},
      {0.1f, 3600.0f, 100, 3600.1f, 0, true},  // the pot runs dry during the absence
  };
  for (const Case& c : cases) {
    const rules::StallStep s = rules::MakeStep(c.dt, c.gap, c.pot, true);
    EXPECT_FLOAT_EQ(s.step, c.step);
    EXPECT_EQ(s.isRestore, c.restore);
    // A gap too short to be replayed is reported as 0, not as its own length: the 5.0 row expects
    // away to be 0. Rows with restore set have a gap, so the dereference is valid.
    EXPECT_FLOAT_EQ(s.away, c.restore ? *c.gap : 0);
    EXPECT_FLOAT_EQ(s.potBefore, c.pot);
    EXPECT_NEAR(s.potAfter, c.potAfter, 1e-3);
    EXPECT_FLOAT_EQ(s.dt, c.dt);
    EXPECT_TRUE(s.isFever);
  }
}

TEST(VisitRulesTest, IntervalsEnergyAndFamiliarity) {
  // The flag shortens the interval from 27 to 7, and the second argument divides it: 27 / 10 =
  // 2.7.
  EXPECT_FLOAT_EQ(rules::GuchiInterval(true, 1), 7);
  EXPECT_FLOAT_EQ(rules::GuchiInterval(false, 1), 27);
  EXPECT_FLOAT_EQ(rules::GuchiInterval(false, 10), 2.7f);

  // level, draw -> energy; a zero draw at LV1 still gives one grumble.
  const int energy[][3] = {{1, 0, 1}, {1, 9, 9}, {3, 4, 24}, {4, 0, 30}};
  // The rows fit ten for each level above the first, plus the draw: level 3 with draw 4 gives 20 +
  // 4 = 24. Level 1 with draw 0 would give 0 and is lifted to 1.
  for (const auto& e : energy) {
    ScriptedRandom random({e[1]});
    EXPECT_EQ(rules::ArrivalEnergy(e[0], random), e[2]) << "level " << e[0] << " draw " << e[1];
    EXPECT_EQ(random.asked.front(), std::make_pair(0, rules::ENERGY_SPREAD));
  }

  // pop, regular level, current -> familiarity.
  const int feel[][4] = {{9, 4, 1, 1},  {10, 1, 1, 1}, {10, 2, 1, 2}, {35, 2, 1, 1},
                         {35, 2, 2, 2}, {45, 4, 1, 4}, {99, 4, 2, 4}, {0, 4, 3, 3}};
  // Familiarity may jump several levels at once (pop 45, regular 4: from 1 to 4) but does not fall
  // (pop 0 keeps 3). Pop 35 with regular level 2 keeps the current 1 instead of settling for 2.
  for (const auto& f : feel)
    EXPECT_EQ(rules::FeelLevelFor(f[0], f[1], f[2]), f[3])
        << "pop " << f[0] << " regular " << f[1] << " current " << f[2];
}

TEST(VisitRulesTest, AGuestGrumblesWhenDueAndAFeverOverridesTheOrdinaryLimits) {
  // This seat and the room below pass every check, so a refusal in the table comes from what its
  // row changes.
  GuestSeta seat;
  seat.Energy = 3;
  seat.WaitingTime = 8;
  const rules::GuchiRoom room{.stayTimeMax = 10800, .balloons = 0, .pot = 100};
  struct Case {
    const char* what;
    GuestSeta seat;
    float interval;
    rules::GuchiRoom room;
    bool grumbles;
  };
  GuestSeta tired = seat;
  tired.Energy = 0;
  GuestSeta waiting = seat;
  waiting.WaitingTime = 6;
  GuestSeta late = seat;
  late.StayTime = 10800;
  // Works on a copy of room, so one row's change does not carry over to the next.
  auto with = [&](auto change) {
    rules::GuchiRoom r = room;
    change(r);
    return r;
  };
  // Fever waives the energy check and moves the balloon limit from 30 to 50, both counts already
  // being too many. It does not extend the stay: a StayTime equal to stayTimeMax, 10800, is over
  // with or without it.
  const Case cases[] = {
      {"due", seat, 7, room, true},
      {"not yet due", waiting, 7, room, false},
      {"no energy", tired, 7, room, false},
      {"empty pot", seat, 7, with([](auto& r) { r.pot = 0; }), false},
      {"counter full", seat, 7, with([](auto& r) { r.balloons = 30; }), false},
      {"stay over", late, 7, room, false},
      {"fever without energy", tired, 7, with([](auto& r) { r.fever = true; }), true},
      {"fever, counter at 49", tired, 7, with([](auto& r) { r.fever = true, r.balloons = 49; }),
       true},
      {"fever, counter at 50", tired, 7, with([](auto& r) { r.fever = true, r.balloons = 50; }),
       false},
      {"fever while another guest's scene runs", tired, 7,
       with([](auto& r) { r.fever = true, r.waitingEvent = true; }), false},
      {"fever after the stay", late, 7, with([](auto& r) { r.fever = true; }), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(rules::IsAddGuchi(c.seat, c.interval, c.room), c.grumbles) << c.what;
}

TEST(VisitRulesTest, AGuestLeavesOnlyWhenNoOrdinaryBalloonOfItsIsInTheAir) {
  // Pop 5 against Collection 4 leaves one grumble uncaught, which keeps the guest seated although
  // its energy is 0.
  GuestSeta spent;
  spent.Pop = 5;
  spent.Energy = 0;
  spent.Collection = 4;
  struct Case {
    const char* what;
    GuestSeta seat;
    bool timeUp;
    float pot;
    rules::OwnBalloons balloons;
    bool leaves;
  };
  // The first balloon number counts all of the guest's in the air, the second those with parting
  // words. {1, 0} holds a guest back even when time is up, while {1, 1} leaves no ordinary one and
  // lets the spent guest go.
  const Case cases[] = {
      {"energy left, time left", GuestSeta{.Energy = 2}, false, 100, {0, 0}, false},
      {"time up", GuestSeta{.Energy = 2}, true, 100, {0, 0}, true},
      {"time up, a balloon in the air", GuestSeta{.Energy = 2}, true, 100, {1, 0}, false},
      {"pot empty", GuestSeta{.Energy = 2}, false, 0, {0, 0}, true},
      {"spent, one uncaught", spent, false, 100, {0, 0}, false},
      {"spent, the last one carries parting words", spent, false, 100, {1, 1}, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(rules::DecidesToLeave(c.seat, c.timeUp, c.pot, c.balloons), c.leaves) << c.what;
}

TEST(VisitRulesTest, DrawableGrumblesFollowLevelPrerequisitesAndOnePartingWordsAVisit) {
  using Vesk::Json::Entity::Guchi;
  // A need of 0 means no prerequisite, and a from of -1 means the prerequisite is one of the
  // guest's own grumbles.
  auto guchi = [](std::int32_t need, std::int32_t from, PopLevel lv) {
    Guchi g;
    g.need_guchi_id = need;
    g.pop_character_id = from;
    g.pop_flag[lv] = true;
    return g;
  };
  rules::MasterGuchies master;
  master[1][1] = guchi(0, -1, PopLevel::LV1);
  master[1][2] = guchi(1, -1, PopLevel::LV1);  // after its own 1
  master[1][3] = guchi(7, 2, PopLevel::LV1);   // after guest 2's 7
  master[1][4] = guchi(0, -1, PopLevel::LV2);  // at familiarity 2 only
  master[1][5] = guchi(0, -1, PopLevel::LV1);  // carries parting words
  rules::MasterExitEvents exits;
  // An entry under the key for guest 1 and grumble 5 is enough to mark 5 as parting words; its
  // content stays empty.
  exits[GameDef::GetExitEvent(1, 5)][0] = {};

  GuestSeta seat{.Id = 1};
  rules::CaughtGuchies caught;
  caught[1] = {};
  using Ids = std::vector<std::int32_t>;
  // 2 and 3 wait for grumbles not yet caught, and 4 has no flag for the seat's level.
  EXPECT_EQ(rules::DrawableGuchiIds(seat, caught, master, exits), (Ids{1, 5}));
  // Catching 1 unlocks 2 but does not use 1 up: it stays in the list below.
  caught[1][1] = {};
  caught[2][7] = {};
  EXPECT_EQ(rules::DrawableGuchiIds(seat, caught, master, exits), (Ids{1, 2, 3, 5}));
  seat.ExitEventGuchiId = 5;  // this visit's parting words are drawn
  EXPECT_EQ(rules::DrawableGuchiIds(seat, caught, master, exits), (Ids{1, 2, 3}));
  // The flag must match the level exactly, so grumbles flagged for LV1 alone drop out when
  // familiarity rises.
  seat.FeelLv = PopLevel::LV2;
  EXPECT_EQ(rules::DrawableGuchiIds(seat, caught, master, exits), (Ids{4}));
  seat.Id = 9;  // a guest the master data does not know draws nothing
  EXPECT_TRUE(rules::DrawableGuchiIds(seat, caught, master, exits).empty());
}

TEST(ArrivalRulesTest, CandidatesLikeAPotFoodAndAreNeitherSeatedRefusedNorDone) {
  const std::vector<std::int32_t> guests = {1, 2, 3, 4, 5};
  Vesk::OrderedMap<std::int32_t, std::vector<std::int32_t>> likedBy, refuses;
  likedBy[10] = {1, 2, 3};
  likedBy[11] = {4, 5};
  refuses[1] = {3};
  const std::vector<std::int32_t> noRevisit = {2};
  std::vector<std::int32_t> seats = {1, GameDef::SEAT_EXIT, GameDef::SEAT_EXIT};
  std::vector<std::int32_t> pot = {10};
  // The view holds pointers, so later changes to pot take effect without building it again.
  rules::ArrivalView view{.guestIds = &guests,
                          .likedBy = &likedBy,
                          .refuses = &refuses,
                          .noRevisit = &noRevisit,
                          .seats = &seats,
                          .pot = &pot};
  using Ids = std::vector<std::int32_t>;
  // 4 and 5 are missing too, because they like only food 11 and the pot holds 10.
  EXPECT_EQ(rules::ArrivalCandidates(view), Ids{});  // 1 seated, 2 done, 3 refused by 1
  // A cleared game lifts the no-revisit rule, which brings back 2; 3 is still refused by the
  // seated guest 1.
  view.gameClear = true;
  EXPECT_EQ(rules::ArrivalCandidates(view), Ids{2});
  pot = {10, 11};
  EXPECT_EQ(rules::ArrivalCandidates(view), (Ids{2, 4, 5}));
  // The draw is an index into the candidates {2, 4, 5}, so 2 picks guest 5. The range asked is 0
  // to 3, the upper end being the candidate count and not a valid index.
  ScriptedRandom random({2});
  EXPECT_EQ(rules::DrawArrival(view, random), 5);
  EXPECT_EQ(random.asked.front(), std::make_pair(0, 3));
  pot.clear();
  // With no food there are no candidates, and the result is empty instead of a guest id.
  EXPECT_EQ(rules::DrawArrival(view, random), std::nullopt);
  // These are positions in seats, not guest ids: SEAT_EXIT marks places 1 and 2 as free.
  EXPECT_EQ(rules::FreeSeats(seats), (std::vector<int>{1, 2}));
}

TEST(StallFlagsTest, BusyWhilePopupsOrScenesRunAndResetKeepsTheSpeed) {
  rules::StallFlags flags;
  EXPECT_FALSE(flags.IsBusy(true));
  flags.IsGuestExitMessage = true;
  // An exit message counts as busy only when the caller passes true, whereas a waiting popup, set
  // below, counts even with false.
  EXPECT_FALSE(flags.IsBusy(false));
  EXPECT_TRUE(flags.IsBusy(true));
  flags.WaitingPopupCount = 1;
  flags.IsFever = true;
  flags.DebugSpeed = 10;
  flags.GuchiDuration = 3;
  EXPECT_TRUE(flags.IsBusy(false));
  flags.ResetEvents();
  // Passing true is the stricter question: it shows that both the exit message and the popup count
  // were cleared.
  EXPECT_FALSE(flags.IsBusy(true));
  EXPECT_FALSE(flags.IsFever);
  EXPECT_FLOAT_EQ(flags.DebugSpeed, 10);
  EXPECT_FLOAT_EQ(flags.GuchiDuration, 3);
}

}  // namespace
