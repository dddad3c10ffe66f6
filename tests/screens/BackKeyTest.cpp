// The back key goes to the layer on top only: the share dialog, an ad on
// screen, the in-house ad and the review prompt take it from the counter or
// the title under them, whatever order the components run in.

#include "ScreensSim.h"
#include "data/save/SaveKey.h"
#include "screens/review/UIController.h"
#include "services/ads/HouseAdManager.h"
#include "services/ads/LocalAdNetwork.h"
#include "services/ads/RemoteConfigDef.h"
#include "services/ads/RemoteConfigService.h"
#include "services/share/SnsModalController.h"

namespace {

using SE = SoundManager::SE;
using Tolva::Ads::HouseAdManager;

class BackKeyTest : public screentest::ScreensTest {
 protected:
  void TearDown() override { HouseAdManager::isNetworkReachable = nullptr; }
  ads::LocalAdNetwork& net() { return *sim.engine().FindFirst<ads::LocalAdNetwork>(); }
  bool QuitDialog() { return !sim.Dump("")["dialog"].is_null(); }
  // An interstitial on the counter, shown as the controller's count would.
  void ShowInterstitial() {
    auto id = net().CreateInterstitial("unit");
    net().LoadInterstitial(id);
    sim.RunFor(0.6);
    net().ShowInterstitial(id);
    ASSERT_TRUE(net().interstitialOnScreen());
  }
};

TEST_F(BackKeyTest, TheShareDialogClosesWithItsSoundAndNothingOpensBehindIt) {
  NewGame();
  sim.Share();
  sim.Frames(2, stalltest::kFrame);
  sound().playedSe.clear();
  sim.Back();
  sim.Frames(1, stalltest::kFrame);
  EXPECT_EQ(sim.engine().FindFirst<Vesk::SnsModal::SnsModalController>(), nullptr);
  EXPECT_TRUE(Played(SE::Back));
  EXPECT_FALSE(QuitDialog()) << "the counter's dialog stays closed";
  sim.Back();
  EXPECT_TRUE(QuitDialog()) << "the next press is the counter's again";
}

TEST_F(BackKeyTest, AnInterstitialSwallowsTheKeyThenClosesAsItsButtonWould) {
  NewGame();
  ShowInterstitial();
  sim.Back();
  EXPECT_TRUE(net().interstitialOnScreen()) << "its close button is not enabled yet";
  EXPECT_FALSE(QuitDialog());
  sim.RunFor(2.1);
  sim.Back();
  EXPECT_FALSE(net().interstitialOnScreen());
  EXPECT_FALSE(QuitDialog());

  // Over a screen: the screen stays.
  sim.Open("food");
  ShowInterstitial();
  sim.RunFor(2.1);
  sim.Back();
  sim.RunFor(0.5);
  EXPECT_FALSE(net().interstitialOnScreen());
  EXPECT_EQ(sim.screens().size(), 1u);
}

TEST_F(BackKeyTest, TheInHouseAdOnTheTitleTakesTheKey) {
  NewGame();
  HouseAdManager::isNetworkReachable = [] { return true; };
  sim.engine().prefs().SetInt(Tolva::Ads::HouseAdPrefDef::HOUSEAD_INIT, 1);
  sim.engine().prefs().Save();
  sim.Quit();
  sim.Start(true, true);
  sim.RunFor(3);
  auto* house = sim.engine().FindFirst<HouseAdManager>();
  if (!house || !house->_dialog->activeInHierarchy()) {
    // The rate's draw said no: open it again with a rate that always shows.
    sim.engine().FindFirst<ads::RemoteConfigService>()->SetDefaults(
        {{Tolva::Ads::RemoteConfigDef::AD_HOUSE_SHOW_RATE, 99}});
    sim.engine().LoadScene(HouseAdManager::kSceneName, engine::LoadSceneMode::kAdditive);
    sim.RunFor(1);
    house = sim.engine().FindFirst<HouseAdManager>();
  }
  ASSERT_TRUE(house && house->_dialog->activeInHierarchy());
  sim.Back();
  sim.RunFor(0.1);
  EXPECT_EQ(sim.engine().FindFirst<HouseAdManager>(), nullptr) << "the ad closed";
  EXPECT_FALSE(QuitDialog()) << "no \"Step away\" dialog behind it";
}

TEST_F(BackKeyTest, TheReviewPromptAnswersNotNowAndTheExitMenuStaysClosed) {
  NewGame();
  for (const auto& [guest, guchies] : master().Guchies())
    for (const auto& [id, g] : guchies) save().Guchies[guest][id] = {};
  sim.Quit();
  sim.Start(true, true);
  sim.RunFor(1.6);
  ASSERT_NE(sim.engine().FindFirst<Vesk::Scene::Review::UIController>(), nullptr);
  sim.Back();
  sim.Frames(1, stalltest::kFrame);
  EXPECT_EQ(sim.engine().FindFirst<Vesk::Scene::Review::UIController>(), nullptr);
  EXPECT_FALSE(QuitDialog());
  using Vesk::SaveData::SaveKey;
  EXPECT_EQ(sim.engine().prefs().GetString(SaveKey::PREF_KEY_IS_REVEW), "True") << "not now";
  EXPECT_EQ(sim.engine().prefs().GetInt(SaveKey::PREF_KEY_REVIEW_COUNT), 5);
}

}  // namespace
