// A guest's visit: the welcome, the first grumble, the exit decision, the
// bill and the payment.

#include "StallSim.h"
#include "engine/ui/Text.h"
#include "widgets/DigitsContainerController.h"
#include "widgets/TextFitter.h"

namespace stalltest {
namespace {

using GuestVisitTest = StallTest;

std::string WindowText(Guest& g, int window, const char* bubble) {
  engine::Object* t =
      g.conversationObjects[static_cast<size_t>(window)]->Find(std::string(bubble) + "/Text");
  return t ? WrittenText(*t->GetComponent<engine::ui::Text>()) : "";
}

bool BillShown(Guest& g) {
  return g.status == Guest::Status::FADEOUT && !g.paid() && g.conversationObjects[2]->activeSelf();
}

// Seated, active 4.0 s later after the welcome, first grumble 7 s after that.
TEST_F(GuestVisitTest, FirstGrumbleComesElevenSecondsAfterSeating) {
  NewGame();
  ASSERT_TRUE(RunUntil(
      [&] {
        return save().SeatGuestIds != std::vector<std::int32_t>{-1, -1, -1};
      },
      15));
  const double seated = sim.time();
  const int seat =
      static_cast<int>(std::find_if(save().SeatGuestIds.begin(), save().SeatGuestIds.end(),
                                    [](int id) { return id != -1; }) -
                       save().SeatGuestIds.begin());
  ASSERT_TRUE(RunUntil([&] { return guest(seat).status == Guest::Status::ACTIVE; }, 10));
  EXPECT_NEAR(sim.time() - seated, 4.0, 2 * kFrame);
  ASSERT_TRUE(RunUntil([&] { return !sim.balloons().empty(); }, 15));
  EXPECT_GT(sim.time() - seated, 11.0);
  EXPECT_LT(sim.time() - seated, 11.0 + 3 * kFrame);
  EXPECT_EQ(sim.balloons()[0]->GuestId, save().SeatGuestIds[static_cast<size_t>(seat)]);
}

// The bill shows the charge; paying adds exactly it once, and the counter
// shows the new total when the coin lands.
TEST_F(GuestVisitTest, PaymentAddsTheBillOnce) {
  NewGame();
  SeatThreeRegulars(300);
  seta(0).Charge = 345;
  save().Money = 1000;
  save().ServedFoodsAvailableTime = 0;
  ASSERT_TRUE(RunUntil([&] { return BillShown(guest(0)); }, 2));
  const auto& master = *Vesk::Json::JsonManager::Instance();
  std::string line = master.System().at("CHECK_PRE_TEXT");
  line.replace(line.find("{0}"), 3, "345");
  EXPECT_EQ(WindowText(guest(0), 2, "OyajiWindow"), line);
  EXPECT_EQ(WindowText(guest(0), 2, "GuestWindow"), master.Characters().at(seta(0).Id).check_text);
  sim.RunFor(0.7);  // its fade-in
  // Both lines read whole, faded in and uncovered, broken only at spaces.
  int shown = 0;
  const auto dump = sim.Dump("");
  for (const auto& t : dump["texts"]) {
    const std::string path = t["path"];
    if (path.find("BillWindow[0]/") == std::string::npos) continue;
    ++shown;
    std::string text = t["text"];
    std::replace(text.begin(), text.end(), '\n', ' ');
    EXPECT_EQ(text, path.find("Oyaji") != std::string::npos
                        ? line
                        : master.Characters().at(seta(0).Id).check_text);
    EXPECT_EQ(t["opacity"], 1.0) << path;
    EXPECT_FALSE(t["cut"].get<bool>()) << path;
    EXPECT_TRUE(t["coveredBy"].is_null()) << path << " under " << t["coveredBy"];
  }
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(sim.Pay(0), 1);
  EXPECT_EQ(save().Money, 1345);
  EXPECT_THROW(sim.Pay(0), sim::SimError) << "a paid bill takes no second touch";
  EXPECT_EQ(save().Money, 1345);
  auto* digits = sim.gameManager()->_moneyTextObj->GetComponent<Vesk::DigitsContainerController>();
  EXPECT_NE(digits->currentNumber(), 1345) << "the coin is still in the air";
  sim.RunFor(0.55);
  EXPECT_EQ(digits->currentNumber(), 1345) << "the coin has landed";
  sim.RunFor(0.2);
  EXPECT_EQ(save().SeatGuestIds[0], -1);
  EXPECT_EQ(guest(0).status, Guest::Status::TERM);
}

// When a guest leaves: its stay over, the pot empty, or its grumbles all out
// and caught; never while a balloon of its own is in the air.
TEST_F(GuestVisitTest, LeavesOnlyWithNoBalloonOfItsOwnLeft) {
  struct Case {
    const char* name;
    std::function<void(Vesk::SaveData::Entity::GuestSeta&, Vesk::SaveData::SaveManager&)> setUp;
  };
  const Case cases[] = {
      {"energy spent", [](auto& v, auto&) { v.Energy = 0; }},
      {"stay over", [](auto& v, auto&) { v.StayTime = 10800; }},
      {"pot empty", [](auto&, auto& s) { s.ServedFoodsAvailableTime = 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewGame();
    SeatThreeRegulars(300);
    // Every guest keeps a balloon in the air; the one of seat 0 is caught.
    std::vector<Balloon*> held;
    for (int s = 0; s < 3; ++s)
      held.push_back(&MakeBalloon(seta(s).Id, master().Guchies().at(seta(s).Id).nth(0).first));
    const int id = seta(0).Id;
    Balloon& b = *held[0];
    seta(0).Pop = seta(0).Collection + 1;
    c.setUp(seta(0), save());
    sim.RunFor(5);
    EXPECT_EQ(guest(0).status, Guest::Status::ACTIVE) << "its balloon is still in the air";
    ASSERT_FALSE(b.IsExitEventGuchi);
    b.TouchBalloon();
    // The catch animation ends the balloon; the next ordinary frame decides.
    ASSERT_TRUE(RunUntil([&] { return guest(0).status == Guest::Status::FADEOUT; }, 3));
    EXPECT_EQ(BalloonsOf(id), 0);
  }
}

// At the debug speed the longest stay is a tenth: 1080 s, from the first
// process on.
TEST_F(GuestVisitTest, DebugSpeedShortensTheLongestStay) {
  sim.Begin(Header());
  {
    engine::PreferenceStore prefs(sim.dataDir());
    prefs.SetInt("isHighSpeedMode", 1);
    prefs.Save();
  }
  sim.Start();
  sim.FirstLaunch();
  ASSERT_TRUE(RunUntil(
      [&] {
        return guest(0).status == Guest::Status::ACTIVE ||
               guest(1).status == Guest::Status::ACTIVE || guest(2).status == Guest::Status::ACTIVE;
      },
      10));
  ASSERT_EQ(GameManager::DebugSpeed, 10);
  const int seat = guest(0).status == Guest::Status::ACTIVE   ? 0
                   : guest(1).status == Guest::Status::ACTIVE ? 1
                                                              : 2;
  DestroyBalloons();
  seta(seat).StayTime = 1079;
  seta(seat).WaitingTime = 0;
  seta(seat).IsFirstGuchiPop = false;  // the next grumble 2.7 s away
  sim.RunFor(0.5);
  EXPECT_EQ(guest(seat).status, Guest::Status::ACTIVE);
  sim.RunFor(1);
  EXPECT_TRUE(guest(seat).IsTimeUp());
  EXPECT_EQ(guest(seat).status, Guest::Status::FADEOUT);
}

// A bill takes no touch while it fades in: it becomes payable 0.65 s after
// its fade starts, on every visit of the seat.
TEST_F(GuestVisitTest, BillIsPayableOnlyOnceItsFadeHasRun) {
  NewGame();
  SeatThreeRegulars(300);
  save().Money = 0;
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit);
    seta(0).Charge = 100;
    const float pot = save().ServedFoodsAvailableTime;
    save().ServedFoodsAvailableTime = 0;
    ASSERT_TRUE(RunUntil([&] { return BillShown(guest(0)); }, 2));
    sim.RunFor(0.55);
    EXPECT_FALSE(TryPay(0)) << "still fading in";
    EXPECT_EQ(save().Money, 100 * visit);
    sim.RunFor(0.15);
    EXPECT_TRUE(TryPay(0));
    EXPECT_EQ(save().Money, 100 * (visit + 1));
    // The next guest on the same seat.
    save().ServedFoodsAvailableTime = pot;
    ASSERT_TRUE(RunUntil(
        [&] { return guest(0).status == Guest::Status::ACTIVE && guest(0).GetGuestSeta(); }, 60));
    seta(0).Energy = 0;
  }
}

// A bill waits while a popup is pending or on screen.
TEST_F(GuestVisitTest, BillWaitsForThePopups) {
  NewGame();
  SeatThreeRegulars(300);
  GameManager::ShowNewFoodEvent(7, "Hanpen", "");
  save().ServedFoodsAvailableTime = 0;
  sim.RunFor(3);
  EXPECT_EQ(guest(0).status, Guest::Status::FADEOUT);
  EXPECT_FALSE(guest(0).conversationObjects[2]->activeSelf());
  EXPECT_FALSE(GameManager::IsGuestExitMessage);
  EXPECT_TRUE(sim.ClosePopup());
  EXPECT_TRUE(RunUntil([&] { return BillShown(guest(0)); }, 0.2));
}

}  // namespace
}  // namespace stalltest
