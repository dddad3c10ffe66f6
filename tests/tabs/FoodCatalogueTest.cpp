// The food catalogue: one released food a page, in the order of release.

#include "ScreensSim.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tabs/food/FoodContainerController.h"
#include "tabs/food/OdenFrameController.h"
#include "tabs/food/Utility.h"
#include "widgets/ScrollRectSnap.h"
#include "widgets/TextFitter.h"

namespace screentest {
namespace {

using Vesk::Scene::Food::FoodContainerController;
using Vesk::Scene::Food::OdenFrameController;

// Drives the food catalogue through the simulator: each test writes the released foods into the
// save, opens the screen and then reads the live pages and arrows. Pages() looks the controller up
// on every call, so it stays right across a close and reopen, and Arrows() builds on it. Page
// turns glide, so Glide() runs the clock before anything that depends on a finished turn is read.
class FoodCatalogueTest : public ScreensTest {
 protected:
  FoodContainerController& Pages() {
    auto* c = Top()->GetComponentInChildren<FoodContainerController>();
    if (!c) throw std::logic_error("no food pages");
    return *c;
  }
  std::pair<bool, bool> Arrows() {
    return {Pages().previousButton->activeSelf(), Pages().nextButton->activeSelf()};
  }
  void Glide() { sim.RunFor(1.5); }
};

TEST_F(FoodCatalogueTest, PagesFollowTheReleaseOrder) {
  NewGame();
  // With 5 ahead of 3, pages sorted by id would put food 3 second and fail the loop below.
  save().ReleasedFoodIds = {1, 5, 3};
  sim.Open("food");
  engine::Object* content = Pages().snap()->content.get();
  ASSERT_EQ(content->childCount(), 3u);
  EXPECT_EQ(Pages().snap()->HorizontalPages, 3);
  const auto& foods = master().Foods();
  const int order[] = {1, 5, 3};
  for (size_t i = 0; i < 3; ++i) {
    auto* page = content->child(i)->GetComponent<OdenFrameController>();
    EXPECT_EQ(WrittenText(*page->titleText), foods.at(order[i]).name);
    EXPECT_EQ(WrittenText(*page->detailText), foods.at(order[i]).detail);
  }
  EXPECT_EQ(content->child(2)->GetComponent<OdenFrameController>()->odenImage->sprite.path,
            "Textures/oden/od2_01_03")
      << "the food id itself, no sprite table";
}

TEST_F(FoodCatalogueTest, ArrowsShowWhereThereIsMoreAndEachTurnSoundsOnce) {
  NewGame();
  save().ReleasedFoodIds = {1};
  sim.Open("food");
  EXPECT_EQ(Arrows(), std::make_pair(false, false)) << "one food, one page";
  sim.Close();

  save().ReleasedFoodIds = {1, 2, 3, 4, 5};
  sim.Open("food");
  EXPECT_EQ(Arrows(), std::make_pair(false, true));
  Pages().ScrollToNextPage();
  Glide();
  // Clearing after the first glide drops that turn's sounds, so the count covers a single turn.
  sound().playedSe.clear();
  Pages().ScrollToNextPage();  // page 1 to 2
  Glide();
  EXPECT_EQ(std::count(sound().playedSe.begin(), sound().playedSe.end(), SoundManager::SE::Page),
            1);
  // Pages count from 0, so 4 is the last of five and only the way back remains.
  Pages().snap()->SnapHorizontalTo(4);
  Glide();
  EXPECT_EQ(Arrows(), std::make_pair(true, false));
  sim.Back();
  sim.RunFor(0.3);
  EXPECT_TRUE(sim.screens().empty()) << "the back key closes the catalogue";
}

}  // namespace
}  // namespace screentest
