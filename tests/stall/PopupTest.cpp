// Event popups one at a time, and the money display that releases foods.

#include "StallSim.h"
#include "engine/ui/Button.h"
#include "stall/popups/EventPopup.h"
#include "widgets/DigitsContainerController.h"

namespace stalltest {
namespace {

using PopupTest = StallTest;

struct PopupView {
  std::string kind;
  bool shown;
  int id;
  bool operator==(const PopupView&) const = default;
};
std::ostream& operator<<(std::ostream& os, const PopupView& p) {
  return os << p.kind << (p.shown ? " shown " : " pending ") << p.id;
}

std::vector<PopupView> Popups(sim::Simulator& s) {
  std::vector<PopupView> out;
  const auto dump = s.Dump("");
  for (const auto& p : dump["popups"])
    out.push_back({p["kind"], p["state"] == "shown",
                   p.contains("foodId") ? p["foodId"].get<int>() : p["guestId"].get<int>()});
  return out;
}

int ShownCount(sim::Simulator& s) {
  int n = 0;
  for (const auto& p : Popups(s)) n += p.shown ? 1 : 0;
  return n;
}

// Two new grumbles caught half a second apart: both wait for a second
// without catches, then open one after the other.
TEST_F(PopupTest, NewGrumblePopupsWaitForQuietAndOpenOneAtATime) {
  NewGame();
  SeatThreeRegulars(300);
  const int id = seta(0).Id;
  const auto& grumbles = master().Guchies().at(id);
  MakeBalloon(id, grumbles.nth(0).first).TouchBalloon();
  sim.RunFor(0.5);
  MakeBalloon(id, grumbles.nth(1).first).TouchBalloon();
  EXPECT_EQ(GameManager::WaitingPopupCount, 2);
  sim.RunFor(1.0);
  EXPECT_EQ(ShownCount(sim), 0) << "a second has not passed since the last catch";
  ASSERT_TRUE(RunUntil([&] { return ShownCount(sim) == 1; }, 0.25));
  EXPECT_TRUE(GameManager::IsNewGuchiEvent);
  sim.RunFor(2);
  EXPECT_EQ(ShownCount(sim), 1) << "the other waits while one is on screen";
  ASSERT_TRUE(sim.ClosePopup());
  EXPECT_EQ(GameManager::WaitingPopupCount, 1);
  EXPECT_TRUE(RunUntil([&] { return ShownCount(sim) == 1; }, 0.2 + 2 * kFrame));
}

// Only new grumbles and level-ups wait for the catching to pause.
TEST_F(PopupTest, NewGuestPopupOpensAtOnceWhileCatching) {
  NewGame();
  SeatThreeRegulars(300);
  MakeBalloon(seta(0).Id, master().Guchies().at(seta(0).Id).nth(0).first).TouchBalloon();
  GameManager::ShowNewGuestEvent(4);
  EXPECT_EQ(Popups(sim),
            (std::vector<PopupView>{{"new_guchi", false, seta(0).Id}, {"new_guest", true, 4}}));
}

// While a guest's scene runs no popup opens; a double tap closes once; the
// back key closes the popup on screen.
TEST_F(PopupTest, ClosingCountsOnceAndWaitsForScenes) {
  NewGame();
  sim.Frames(1, kFrame);
  GameManager::IsExitEvent = true;
  GameManager::ShowNewFoodEvent(7, "Hanpen", "");
  sim.RunFor(1);
  EXPECT_EQ(Popups(sim), (std::vector<PopupView>{{"new_food", false, 7}}));
  GameManager::IsExitEvent = false;
  sim.RunFor(0.25);
  ASSERT_EQ(ShownCount(sim), 1);
  auto* popup = sim.gameManager()->_popupLayerObj->child(0)->GetComponent<EventPopup>();
  auto* close = popup->_closeButtonObj->GetComponent<engine::ui::Button>();
  close->OnPointerClick({});
  close->OnPointerClick({});
  EXPECT_EQ(GameManager::WaitingPopupCount, 0);
  EXPECT_FALSE(GameManager::IsNewFoodEvent);
  sim.RunFor(0.6);
  EXPECT_EQ(sim.gameManager()->_popupLayerObj->childCount(), 0u) << "gone after its fade";

  GameManager::ShowNewFoodEvent(8, "Kombu", "");
  sim.Frames(1, kFrame);
  sim.engine().input().PressBackKey();
  sim.Frames(1, kFrame);
  EXPECT_EQ(GameManager::WaitingPopupCount, 0);
}

// Whenever the counter takes an amount, every food whose threshold it
// reaches for the first time is released and announced, in master order.
TEST_F(PopupTest, MoneyDisplayReleasesTheFoodsItReaches) {
  NewGame();
  SeatThreeRegulars(300);
  save().Money = 999;
  seta(0).Charge = 1500;
  save().ServedFoodsAvailableTime = 0;
  ASSERT_TRUE(RunUntil([&] { return sim.Pay(std::nullopt) == 1; }, 2));
  EXPECT_EQ(save().ReleasedFoodIds, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6}));
  sim.RunFor(0.6);
  EXPECT_EQ(save().ReleasedFoodIds, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(Popups(sim), (std::vector<PopupView>{{"new_food", true, 7}, {"new_food", false, 8}}));
  // The display again at the same amount announces nothing new.
  GameManager::UpdateMoneyText();
  EXPECT_EQ(GameManager::WaitingPopupCount, 2);
}

// A coin shows the money as it was when it left: a purchase while it flies
// is shown by the next update only.
TEST_F(PopupTest, CoinShowsTheMoneyOfItsLaunch) {
  NewGame();
  SeatThreeRegulars(300);
  save().Money = 500;
  seta(0).Charge = 100;
  save().ServedFoodsAvailableTime = 0;
  ASSERT_TRUE(RunUntil([&] { return sim.Pay(std::nullopt) == 1; }, 2));
  ASSERT_TRUE(sim.Buy({1}));
  auto* digits = sim.gameManager()->_moneyTextObj->GetComponent<Vesk::DigitsContainerController>();
  EXPECT_EQ(digits->currentNumber(), 500);
  sim.RunFor(0.6);
  EXPECT_EQ(save().Money, 500);
  EXPECT_EQ(digits->currentNumber(), 600);
  GameManager::UpdateMoneyText();
  EXPECT_EQ(digits->currentNumber(), 500);
}

}  // namespace
}  // namespace stalltest
