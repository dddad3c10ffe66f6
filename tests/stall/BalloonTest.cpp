// Grumbles and balloons: the limits and the seat order of the grumble cycle,
// ages and prices, spoiling, what a catch counts, the special balloon.

#include "StallSim.h"
#include "engine/ui/CanvasGroup.h"
#include "stall/popups/EventPopup.h"

namespace stalltest {
namespace {

using BalloonTest = StallTest;
using Vesk::Json::Entity::BalloonType;

// Guest ids of the layer's balloons, in creation order.
std::vector<int> Order(const std::vector<Balloon*>& list, size_t from = 0) {
  std::vector<int> ids;
  for (size_t i = from; i < list.size(); ++i) ids.push_back(list[i]->GuestId);
  return ids;
}

// Guests take turns, seat 2, 1, 0, one balloon a pass, until the layer holds
// 30; a fever lets them go on to 50.
TEST_F(BalloonTest, GrumbleCycleTakesTurnsUpToTheLimits) {
  NewGame();
  SeatThreeRegulars(300, /*clearBalloons=*/false);
  const std::vector<int> seats = {save().SeatGuestIds[2], save().SeatGuestIds[1],
                                  save().SeatGuestIds[0]};
  std::vector<int> expected;
  for (int i = 0; i < 30; ++i) expected.push_back(seats[static_cast<size_t>(i % 3)]);
  EXPECT_EQ(Order(sim.balloons()), expected);

  // Each balloon is as old as it would be had it come one interval after the
  // previous one; the stay grew by exactly the step, the waiting time is spent.
  const float step = 3600 + static_cast<float>(kFrame);
  std::vector<float> ages;
  for (Balloon* b : sim.balloons())
    if (b->GuestId == seats[0]) ages.push_back(b->TotalTime);
  ASSERT_EQ(ages.size(), 10u);
  for (size_t i = 0; i < ages.size(); ++i)
    EXPECT_NEAR(ages[i], step - 7 - 27 * static_cast<float>(i), 0.05);
  for (int s = 0; s < 3; ++s) {
    EXPECT_NEAR(seta(s).StayTime, step, 0.01);
    EXPECT_EQ(seta(s).WaitingTime, 0);
    EXPECT_EQ(seta(s).Pop, 10);
  }

  sim.Frames(1, kFrame);
  EXPECT_EQ(sim.balloons().size(), 30u) << "nobody grumbles over the limit";
  GameManager::IsFever = true;
  sim.Frames(1, kFrame);
  GameManager::IsFever = false;
  ASSERT_EQ(sim.balloons().size(), 50u);
  expected.clear();
  for (int i = 0; i < 20; ++i) expected.push_back(seats[static_cast<size_t>(i % 3)]);
  EXPECT_EQ(Order(sim.balloons(), 30), expected);
}

// A balloon costs the pot's price when it is made, whatever happens to the
// pot afterwards, and keeps its price through a restart.
TEST_F(BalloonTest, PriceIsThePotPriceAtCreation) {
  NewGame();
  SeatThreeRegulars(300);
  const int id = seta(0).Id;
  const int gid = master().Guchies().at(id).nth(0).first;
  Balloon& before = MakeBalloon(id, gid);
  EXPECT_EQ(before.price(), 10 + 10 + 8);
  save().Money = 10000;
  ASSERT_TRUE(sim.Buy({4, 5}));
  EXPECT_EQ(save().Money, 10000 - 120 - 150);
  Balloon& after = MakeBalloon(id, gid);
  EXPECT_EQ(after.price(), 12 + 14);
  EXPECT_EQ(before.price(), 28);
  sim.Frames(1, kFrame);
  Away(60);
  // The saved balloons come back first, before those of the replayed hour.
  const auto restored = sim.balloons();
  ASSERT_GE(restored.size(), 2u);
  EXPECT_EQ(restored[0]->price(), 28);
  EXPECT_EQ(restored[1]->price(), 26);
  const int charge = seta(SeatOf(id)).Charge;
  restored[0]->TouchBalloon();
  EXPECT_EQ(seta(SeatOf(id)).Charge, charge + 28);
}

// Balloons in flight come back after a restart where they were, with their
// price and their age, the absence added.
TEST_F(BalloonTest, RestartRestoresBalloonsWhereTheyWere) {
  NewGame();
  SeatThreeRegulars(300);
  for (int s = 0; s < 3; ++s) seta(s).Energy = 0;  // no new balloons
  const int id = seta(0).Id;
  const int gid = master().Guchies().at(id).nth(0).first;
  const engine::Vec3 places[] = {{-150, -250, 0}, {150, 250, 0}};
  for (const auto& p : places) {
    Balloon& b = MakeBalloon(id, gid);
    b.transform().localPosition = p;
    b.TotalTime = 100;
  }
  sim.Frames(1, kFrame);
  std::vector<engine::Vec3> saved;
  for (Balloon* b : sim.balloons()) saved.push_back(b->transform().localPosition);
  Away(60);
  const auto restored = sim.balloons();
  ASSERT_EQ(restored.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(restored[i]->transform().localPosition.x, saved[i].x, 15);
    EXPECT_NEAR(restored[i]->transform().localPosition.y, saved[i].y, 15);
    EXPECT_EQ(restored[i]->price(), 28);
    EXPECT_NEAR(restored[i]->TotalTime, 100 + 2 * kFrame + 60, 0.01);
  }
}

// A restored balloon is never taken for a new one: a stored price of 0 stays
// 0, and the restore step does not push it before it has started.
TEST_F(BalloonTest, RestoredBalloonKeepsAnyPriceAndIsNotRelaunched) {
  NewGame();
  SeatThreeRegulars(300);
  for (int s = 0; s < 3; ++s) seta(s).Energy = 0;
  const int id = seta(0).Id;
  const int gid = master().Guchies().at(id).nth(0).first;
  const auto pot = save().ServedFoodIds;
  save().ServedFoodIds.clear();  // a pot worth nothing
  MakeBalloon(id, gid);
  save().ServedFoodIds = pot;
  MakeBalloon(id, gid);
  sim.Frames(1, kFrame);
  Away(60);
  const auto restored = sim.balloons();
  ASSERT_EQ(restored.size(), 2u);
  EXPECT_EQ(restored[0]->price(), 0);
  EXPECT_EQ(restored[1]->price(), 28);
  for (Balloon* b : restored)
    EXPECT_EQ(b->_status, Balloon::Status::STOPING) << "started before the restore step aged it";
  const int charge = seta(SeatOf(id)).Charge;
  restored[0]->TouchBalloon();
  EXPECT_EQ(seta(SeatOf(id)).Charge, charge);
}

// 12 hours in the air spoil a balloon on the frame after it reaches them; a
// spoiled balloon pays 10 and counts nothing but the catch.
TEST_F(BalloonTest, SpoilsAfterTwelveHoursAndPaysTen) {
  for (const bool replayed : {false, true}) {
    SCOPED_TRACE(replayed ? "an absence replayed" : "in play");
    NewGame();
    SeatThreeRegulars(300);
    const int id = seta(0).Id;
    const int gid = master().Guchies().at(id).nth(0).first;
    Balloon* b = &MakeBalloon(id, gid);
    sim.Frames(1, kFrame);
    seta(0).Energy = 0;  // no other balloon of this guest
    if (replayed) {
      Away(13 * 3600);
      b = sim.balloons().at(0);
    } else {
      b->TotalTime = 43199.9f;
      sim.Frames(1, 0.2);
    }
    const float total = b->TotalTime;
    EXPECT_GE(total, 43200.0f);
    EXPECT_FALSE(b->spoiled()) << "spoils on the next frame";
    sim.Frames(3, 0.2);
    EXPECT_TRUE(b->spoiled());
    EXPECT_EQ(b->TotalTime, total) << "a spoiled balloon ages no more";
    const int charge = seta(0).Charge, caught = seta(0).Collection,
              points = save().Guests[id].catchedCount;
    EXPECT_EQ(sim.Catch(id), 1);
    EXPECT_EQ(seta(0).Charge, charge + 10);
    EXPECT_EQ(seta(0).Collection, caught + 1);
    EXPECT_EQ(save().Guests[id].catchedCount, points);
    EXPECT_FALSE(save().Guchies[id].ContainsKey(gid));
    EXPECT_EQ(GameManager::WaitingPopupCount, 0);
  }
}

// A catch: the first of a grumble records it and asks for its popup; every
// catch adds the grumble's weight to the guest's total, which may raise its
// level once.
TEST_F(BalloonTest, CatchRecordsCountsAndRaisesTheLevel) {
  NewGame();
  SeatThreeRegulars(300);
  const int id = seta(0).Id;
  auto grumbleOfType = [&](GameDef::GuchiType t) {
    for (const auto& [gid, g] : master().Guchies().at(id))
      if (g.guchi_type == t && !master().ExitEvents().ContainsKey(GameDef::GetExitEvent(id, gid)))
        return gid;
    throw std::logic_error("no such grumble");
  };
  const int light = grumbleOfType(GameDef::GuchiType::LIGHT);
  const int important = grumbleOfType(GameDef::GuchiType::IMPORTANT);
  save().Guests[id].catchedCount = 47;

  MakeBalloon(id, light).TouchBalloon();
  EXPECT_EQ(save().Guests[id].catchedCount, 48);
  EXPECT_EQ(save().Guchies[id].at(light).catchedCount, 1);
  EXPECT_EQ(GameManager::WaitingPopupCount, 1);
  MakeBalloon(id, light).TouchBalloon();
  EXPECT_EQ(save().Guchies[id].at(light).catchedCount, 2);
  EXPECT_EQ(save().Guests[id].catchedCount, 49);
  EXPECT_EQ(GameManager::WaitingPopupCount, 1) << "no popup for a grumble caught before";
  MakeBalloon(id, important).TouchBalloon();
  EXPECT_EQ(save().Guests[id].catchedCount, 52);
  EXPECT_EQ(GameManager::WaitingPopupCount, 3) << "a new grumble and the level-up";
  MakeBalloon(id, light).TouchBalloon();
  EXPECT_EQ(GameManager::WaitingPopupCount, 3);
  sim.Frames(1, kFrame);
  int levelUps = 0;
  for (size_t i = 0; i < sim.gameManager()->_popupLayerObj->childCount(); ++i)
    if (auto* p = sim.gameManager()->_popupLayerObj->child(i)->GetComponent<EventPopup>())
      levelUps += std::string(p->kind()) == "level_up" ? 1 : 0;
  EXPECT_EQ(levelUps, 1);
}

// A never caught grumble with parting words flies as an invisible, untouchable
// balloon that arms the guest's parting words; once caught, it is ordinary.
TEST_F(BalloonTest, GrumbleWithPartingWordsIsSpecialUntilFirstCaught) {
  NewGame();
  SeatThreeRegulars(300);
  const int id = seta(0).Id;
  int gid = -1;
  for (const auto& [g, rec] : master().Guchies().at(id))
    if (master().ExitEvents().ContainsKey(GameDef::GetExitEvent(id, g))) {
      gid = g;
      break;
    }
  ASSERT_NE(gid, -1);
  Balloon& special = MakeBalloon(id, gid);
  EXPECT_TRUE(special.IsExitEventGuchi);
  EXPECT_EQ(special.object().GetComponent<engine::ui::CanvasGroup>()->alpha, 0);
  EXPECT_EQ(seta(0).ExitEventGuchiId, gid);
  EXPECT_THROW(sim.Catch(id, gid), sim::SimError) << "it cannot be touched";
  special.TouchBalloon();
  EXPECT_TRUE(save().Guchies[id].ContainsKey(gid));
  EXPECT_FALSE(MakeBalloon(id, gid).IsExitEventGuchi);
}

}  // namespace
}  // namespace stalltest

namespace stalltest {
namespace {

// A stored balloon the master data or the seats rule out aborted every start,
// and thousands of stored ones stalled every frame: the counter starts with
// the sound ones, no more than a fever leaves.
TEST_F(BalloonTest, TheCounterStartsWithTheStoredBalloonsItCanHold) {
  NewGame();
  const auto& [guestId, grumbles] = *master().Guchies().begin();
  const int guchiId = grumbles.begin()->first;
  sim.Quit();
  {
    engine::PreferenceStore prefs(sim.dataDir());
    Vesk::SaveData::Entity::GuestSeta seated;
    seated.Id = guestId;
    seated.Energy = 5;
    seated.IsFirstGuchiPop = false;
    const Vesk::SaveData::Entity::Balloon good{.guestId = guestId, .guchiId = guchiId, .price = 5};
    Vesk::SaveData::BalloonList balloons = {
        {.guestId = guestId, .guchiId = 99}, {.guestId = 4242, .guchiId = guchiId}, good};
    balloons.resize(2100, good);
    namespace SC = Vesk::SaveData::StoredCollections;
    prefs.SetString("PREF_KEY_SEAT_GUEST_SEATS",
                    SC::Serialize(Vesk::SaveData::SeatList{std::nullopt, seated, std::nullopt}));
    prefs.SetString("PREF_KEY_SEAT_GUEST_IDS", SC::Serialize(std::vector<int>{-1, guestId, -1}));
    prefs.SetString("PREF_KEY_BALLOONS", SC::Serialize(balloons));
    prefs.Save();
  }
  sim.Start();
  sim.Frames(5, kFrame);
  EXPECT_EQ(sim.balloons().size(), 50u);
  for (const Balloon* b : sim.balloons()) EXPECT_EQ(b->GuchiId, guchiId);
  EXPECT_EQ(guest(1).GetGuestSeta()->Id, guestId);
}

}  // namespace
}  // namespace stalltest
