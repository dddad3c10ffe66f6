// Every picture and sound the game asks for by path exists: a missing one
// is a silent hole in the game.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "MainSceneTest.h"
#include "data/GameDef.h"
#include "data/Utility.h"
#include "data/master/JsonManager.h"
#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "platform/sound/SoundManager.h"
#include "scenes/GameScenes.h"
#include "screens/ending/Intent.h"
#include "screens/navigation/TabCanvasSwitter.h"
#include "stall/GameManager.h"
#include "tabs/diary/Utility.h"
#include "tabs/food/Utility.h"
#include "tabs/guest/Utility.h"
#include "tabs/purchase/Utility.h"

namespace {

namespace fs = std::filesystem;
using Vesk::Utility;
using Vesk::Json::Entity::BalloonType;
using Vesk::Json::Entity::PopLevel;

// Gathers the paths of sprites that came back empty, so a test runs through all its pictures
// before it fails on a set that is not empty. GoogleTest builds a new fixture for each test, so
// the set starts empty every time.
class AssetPaths : public MainSceneTest {
 protected:
  void Expect(const engine::Sprite& s) {
    // Being a set, it holds a path once however many ids ask for it.
    if (s.empty()) missing.insert(s.path);
  }
  std::set<std::string> missing;
};

TEST_F(AssetPaths, PicturesOfTheContentExist) {
  const auto* json = Vesk::Json::JsonManager::Instance();
  for (const auto& [id, c] : json->Characters())
    for (PopLevel lv : {PopLevel::LV1, PopLevel::LV2, PopLevel::LV3, PopLevel::LV4}) {
      Expect(Utility::GetGuestTilt(id, lv));
      Expect(Utility::GetCharaSprite(id, static_cast<int>(lv)));
    }
  // The bound is written out: a balloon type numbered past 6 is not checked until it is raised,
  // here and in the screens test.
  for (int t = 0; t <= 6; ++t) {
    Expect(Utility::GetBallonBackground(static_cast<BalloonType>(t)));
    Expect(Utility::GetTitleFrame(t));
  }
  Expect(Utility::GetSpoilBallonBackground());
  for (const auto& [id, f] : json->Foods()) {
    Expect(Utility::GetOdenSprite(id));
    Expect(GameManager::GetPotFoodSprite(id, false));
    Expect(GameManager::GetPotFoodSprite(id, true));
  }
  for (const auto& [id, e] : json->Endings()) {
    // The two pictures are read from a built intent, so the test follows whatever the builder
    // picks for that ending.
    auto intent = Vesk::Scene::Ending::IntentBuilder().SetEnding(id).GetIntent();
    Expect(intent->Background);
    Expect(intent->StillImage);
  }
  // The lambda runs only on failure, and lists every missing path, one to a line.
  EXPECT_TRUE(missing.empty()) << [&] {
    std::string s;
    for (auto& m : missing) s += m + "\n";
    return s;
  }();
}

TEST_F(AssetPaths, EveryPictureOfTheMainSceneExists) {
  std::vector<engine::ui::Image*> images;
  for (auto& root : eng->activeScene()->roots()) root->GetComponentsInChildren(images, true);
  // Without this a scene that came up empty would pass, as the loop below would have nothing to
  // check.
  ASSERT_GT(images.size(), 20u);
  // Images with no path, or with Textures/none, are passed over, as they name no picture to look
  // for.
  for (auto* img : images)
    if (!img->sprite.path.empty() && img->sprite.path != "Textures/none") Expect(img->sprite);
  // Taking begin() of the set is valid here because the message is evaluated only when the set is
  // not empty.
  EXPECT_TRUE(missing.empty()) << *missing.begin();
}

// Makes the screens from their templates and checks the images they hold, then asks the screens'
// helpers directly for pictures chosen by id, level or type, which a freshly made screen need not
// be showing.
TEST_F(AssetPaths, EveryPictureOfTheScreensExists) {
  GameManager* gm = GameManager::Instance();
  std::vector<TabCanvasSwitter*> tabs;
  for (auto& root : eng->activeScene()->roots()) root->GetComponentsInChildren(tabs, true);
  std::vector<engine::Object*> made;
  for (auto* t : tabs)
    if (t->_canvasTemplate)
      made.push_back(engine::Instantiate(t->_canvasTemplate, t->_tabCanvasObj));
  // Tabs without a template are skipped above, so a lost one shows up as a lower count here. The
  // check is not fatal: the pictures of the other screens are still looked at.
  EXPECT_EQ(made.size(), 5u) << "purchase, guests, diary, food catalogue, settings";
  made.push_back(engine::Instantiate(gm->_backKeyMenuTemplate));
  made.push_back(engine::Instantiate(gm->_helpTemplate));
  // The frame has to come before the images are collected, so that sprites set during it are
  // checked too.
  eng->Frame(1.0f / 45);
  std::vector<engine::ui::Image*> images;
  for (auto* o : made) o->GetComponentsInChildren(images, true);
  for (auto* img : images)
    if (!img->sprite.path.empty() && img->sprite.path != "Textures/none") Expect(img->sprite);
  for (const auto& [id, f] : Vesk::Json::JsonManager::Instance()->Foods()) {
    using P = Vesk::Scene::Purchase::Utility;
    Expect(P::GetButtonSprite(id, true));
    Expect(P::GetButtonSprite(id, false));
    Expect(P::GetSlotSprite(id));
    Expect(Vesk::Scene::Food::Utility::GetOdenSprite(id));
    Expect(Vesk::Scene::Guest::Utility::GetFoodSprite(id));
  }
  using G = Vesk::Scene::Guest::Utility;
  using D = Vesk::Scene::Diary::Utility;
  Expect(G::GetLockCellSprite(-1));
  // Asked for by itself, so this icon is checked whether or not its id is among Characters().
  Expect(D::GetGuestIcon(D::GetOyajiId()));
  for (const auto& [id, c] : Vesk::Json::JsonManager::Instance()->Characters()) {
    for (PopLevel lv : {PopLevel::LV1, PopLevel::LV2, PopLevel::LV3, PopLevel::LV4}) {
      Expect(G::GetGuestImage(id, lv));
      // Depends on the level alone; the repeats for each character add nothing to the set.
      Expect(G::GetGaugeSprite(lv));
    }
    Expect(G::GetLockCellSprite(id));
    Expect(D::GetGuestIcon(id));
  }
  for (int t = 0; t <= 6; ++t) {
    Expect(G::GetCellSprite(static_cast<BalloonType>(t)));
    Expect(D::GetBalloonSprite(static_cast<BalloonType>(t)));
  }
  EXPECT_TRUE(missing.empty()) << *missing.begin();
}

TEST_F(AssetPaths, EverySoundClipExists) {
  auto* sound = SoundManager::Instance();
  // Fatal, since the loops below dereference sound.
  ASSERT_NE(sound, nullptr);
  auto& res = eng->resources();
  // Each clip has its own expectation, so every missing one is named, not just the first.
  for (const auto& clip : sound->ClipBgms) EXPECT_TRUE(res.Find(clip, {".ogg", ".wav"})) << clip;
  for (const auto& clip : sound->ClipSes) EXPECT_TRUE(res.Find(clip, {".ogg", ".wav"})) << clip;
}

}  // namespace
