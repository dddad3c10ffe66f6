// The purchase screen: the grid of foods, the selection, the price and the
// purchase rules.

#include "ScreensSim.h"
#include "engine/ui/Image.h"
#include "tabs/purchase/FoodButtonController.h"
#include "tabs/purchase/FoodsContainerController.h"
#include "tabs/purchase/PurchaseUIController.h"
#include "tabs/purchase/Utility.h"
#include "widgets/DigitsContainerController.h"
#include "widgets/ScrollRectSnap.h"

namespace screentest {
namespace {

using Vesk::Scene::Purchase::FoodButtonController;
using Vesk::Scene::Purchase::PurchaseUIController;

// Exercises the purchase screen from the food grid to the money and pot in the save. OpenWith()
// writes money and pot before opening, because the screen takes its first selection from the pot.
// TouchFood() then toggles foods, and the buy button either pays, refills the pot and closes, or
// sounds an error and changes nothing. Screen() and Buttons() read the live controllers, so they
// need the screen open.
class PurchaseTest : public ScreensTest {
 protected:
  PurchaseUIController& Screen() { return TopComponent<PurchaseUIController>(); }
  std::map<std::int32_t, FoodButtonController*>& Buttons() {
    return Screen().foodsContainer->buttonMatrix;
  }
  // Buttons are keyed by id - 1 and exist for released foods only, so at() throws for a locked
  // one.
  void TouchFood(int id) { Buttons().at(id - 1)->button()->OnPointerClick({}); }
  // Opens the screen with the money and the foods in the pot given.
  void OpenWith(int money, std::vector<std::int32_t> pot) {
    save().Money = money;
    save().ServedFoodIds = std::move(pot);
    sim.Open("purchase");
  }
  std::string Picture(int id) {
    return Buttons().at(id - 1)->object().GetComponent<engine::ui::Image>()->sprite.path;
  }
};

TEST_F(PurchaseTest, TheGridHoldsEveryFoodAndOnlyReleasedOnesAnswer) {
  NewGame();
  save().ReleasedFoodIds = {1, 2, 3, 4, 5, 6, 9};
  sim.Open("purchase");
  auto* foods = Screen().foodsContainer;
  EXPECT_EQ(foods->scroll()->HorizontalPages, 3) << "18 foods, 6 a page";
  engine::Object* content = foods->scroll()->content.get();
  ASSERT_EQ(content->childCount(), 3u);
  EXPECT_EQ(content->child(2)->childCount(), 6u);
  EXPECT_EQ(Buttons().size(), 7u);
  // A locked food's button is the inert template.
  auto* locked = content->child(1)->child(1)->GetComponent<engine::ui::Button>();  // food 8
  EXPECT_FALSE(locked->IsInteractable());
  // The click goes straight to the button, and the selection must still be the new game's pot.
  locked->OnPointerClick({});
  EXPECT_EQ(Screen().selectedFoodIds(), (std::vector<std::int32_t>{1, 2, 3})) << "unchanged";
}

TEST_F(PurchaseTest, ThePotsFoodsStartSelectedAndTapsToggleInOrder) {
  NewGame();
  save().ReleasedFoodIds = {1, 2, 3, 4, 5, 6};
  OpenWith(1000, {2, 5});
  EXPECT_EQ(Screen().selectedFoodIds(), (std::vector<std::int32_t>{2, 5}));
  // The digits are read after a frame, once they have taken in the selection.
  Frame();
  EXPECT_EQ(Screen().neededMoney->currentNumber(), 100 + 150);
  EXPECT_EQ(Screen().currentMoney->currentNumber(), 1000);
  EXPECT_EQ(Picture(2), "Textures/oden/od0_01_02");
  // The selection goes from {2, 5} to {5}, then {5, 4}, then {5, 4, 2}: a food taken back goes to
  // the end, not to its old place.
  TouchFood(2);
  TouchFood(4);
  TouchFood(2);
  EXPECT_EQ(Screen().selectedFoodIds(), (std::vector<std::int32_t>{5, 4, 2}));
  EXPECT_EQ(Picture(4), "Textures/oden/od0_01_10") << "food 4 has sprite number 10";
  TouchFood(4);
  EXPECT_EQ(Picture(4), "Textures/oden/od0_02_10");
}

TEST_F(PurchaseTest, ExactMoneyBuysOneShortDoesNot) {
  // The two foods cost 220 together, so the second round is a single coin short.
  for (int money : {220, 219}) {
    NewGame();
    OpenWith(money, {});
    // Values a purchase must overwrite and a refusal must leave alone. The time becomes 10800, not
    // 300 + 10800, so it is replaced and not added to.
    save().GuestApperCountup = 7;
    save().ServedFoodsAvailableTime = 300;
    TouchFood(1);
    TouchFood(4);  // 100 + 120
    // Drops the sounds of the two selections, so those checked below come from the buy button.
    sound().playedSe.clear();
    Touch("Layer1/BuyButton");
    if (money == 220) {
      EXPECT_EQ(save().Money, 0);
      EXPECT_EQ(save().ServedFoodIds, (std::vector<std::int32_t>{1, 4}));
      EXPECT_EQ(save().ServedFoodsAvailableTime, 10800.0f);
      EXPECT_EQ(save().GuestApperCountup, 0.0f);
      EXPECT_FALSE(Played(SoundManager::SE::Back)) << "a purchase closes without the back sound";
      sim.RunFor(0.3);
      EXPECT_TRUE(sim.screens().empty());
    } else {
      EXPECT_EQ(save().Money, 219);
      EXPECT_TRUE(save().ServedFoodIds.empty());
      EXPECT_EQ(save().GuestApperCountup, 7.0f);
      EXPECT_TRUE(Played(SoundManager::SE::Error));
      sim.RunFor(0.3);
      EXPECT_EQ(sim.screens().size(), 1u) << "the screen stays, the selection too";
      EXPECT_EQ(Screen().selectedFoodIds(), (std::vector<std::int32_t>{1, 4}));
    }
  }
}

TEST_F(PurchaseTest, AnEmptySelectionBuysNothing) {
  NewGame();
  // Money is plentiful, so the refusal can only come from the empty selection.
  OpenWith(100000, {});
  Touch("Layer1/BuyButton");
  EXPECT_EQ(save().Money, 100000);
  EXPECT_TRUE(Played(SoundManager::SE::Error));
}

TEST_F(PurchaseTest, APurchaseAsksForAnInterstitialTwice) {
  NewGame();
  engine::LogCapture log;
  engine::Log::Get().set_level(spdlog::level::trace);
  OpenWith(1000, {});
  TouchFood(3);
  Touch("Layer1/BuyButton");
  // The second request comes when the slide-out ends, so counting before this would find one.
  sim.RunFor(0.3);
  int asks = 0;
  for (const auto& line : log.Lines()) asks += line.find("Show interstitial") != std::string::npos;
  EXPECT_EQ(asks, 2) << "at the purchase and at the end of the slide-out";
}

TEST_F(PurchaseTest, ButtonAndSlotPicturesFollowTheSpriteTable) {
  using U = Vesk::Scene::Purchase::Utility;
  // The middle number is 02 for an unselected food and 01 for a selected one. The last comes from
  // the table for buttons, 10 for food 4 and 07 for food 13, while the slot picture of food 16
  // ends in 16.
  EXPECT_EQ(U::ButtonSpritePath(4, false), "Textures/oden/od0_02_10");
  EXPECT_EQ(U::ButtonSpritePath(13, true), "Textures/oden/od0_01_07");
  EXPECT_EQ(U::SlotSpritePath(16), "Textures/oden/od3_16");
}

}  // namespace
}  // namespace screentest
