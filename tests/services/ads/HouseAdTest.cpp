// The in-house ad: never on the first start, never offline, under its rate
// and frequency window; a failed ad shows the game's own picture.

#include "AdsFixture.h"
#include "services/ads/HouseAdManager.h"
#include "services/ads/RemoteConfigDef.h"

namespace {

using Tolva::Ads::HouseAdManager;
using Tolva::Ads::HouseAdPrefDef;
using Tolva::Ads::RemoteConfigDef;

class HouseAdTest : public adstest::AdsTest {
 protected:
  void SetUp() override {
    HouseAdManager::isNetworkReachable = [this] { return online; };
  }
  void TearDown() override {
    HouseAdManager::isNetworkReachable = nullptr;
    AdsTest::TearDown();
  }
  engine::PreferenceStore& prefs() { return sim.engine().prefs(); }
  void Rules(int rate, int minutes, int count) {
    rc().SetDefaults({{RemoteConfigDef::AD_HOUSE_SHOW_RATE, rate},
                      {RemoteConfigDef::AD_HOUSE_SHOW_TIME_MINUTE, minutes},
                      {RemoteConfigDef::AD_HOUSE_SHOW_TIME_COUNT, count}});
  }
  // Opens the scene as the title does; true when its dialog shows a frame later.
  bool Open() {
    sim.engine().LoadScene(HouseAdManager::kSceneName, engine::LoadSceneMode::kAdditive);
    sim.RunFor(1);
    auto* m = sim.engine().FindFirst<HouseAdManager>();
    return m && m->_dialog->activeInHierarchy();
  }
  bool online = true;
};

TEST_F(HouseAdTest, FirstStartOnlyMarksTheStoreThenTheDialogShowsWithItsAd) {
  Begin();
  sim.Start();
  EXPECT_FALSE(Open());
  EXPECT_EQ(prefs().GetInt(HouseAdPrefDef::HOUSEAD_INIT), 1);
  EXPECT_FALSE(prefs().HasKey(HouseAdPrefDef::HOUSEAD_SHOW_COUNT));
  EXPECT_EQ(sim.engine().GetSceneByName("HouseAd"), nullptr) << "the scene closed itself";

  Rules(99, 100, 200);
  ASSERT_TRUE(Open());
  auto* m = sim.engine().FindFirst<HouseAdManager>();
  EXPECT_TRUE(m->bannerShown());
  EXPECT_FALSE(m->_localBanner->activeSelf());
  EXPECT_EQ(prefs().GetInt(HouseAdPrefDef::HOUSEAD_SHOW_COUNT), 1);
  sim.CloseAd();
  sim.RunFor(0.1);
  EXPECT_EQ(sim.engine().GetSceneByName("HouseAd"), nullptr);
  EXPECT_FALSE(net().anyBannerShown(ads::AdSize::kMediumRectangle)) << "its banner went with it";
}

TEST_F(HouseAdTest, OfflineOrAFailedAdChangeWhatShows) {
  Begin([](ads::AdSettings& s) { s.failBanner = true; });
  sim.Start();
  prefs().SetInt(HouseAdPrefDef::HOUSEAD_INIT, 1);
  Rules(99, 100, 200);
  online = false;
  EXPECT_FALSE(Open());
  EXPECT_FALSE(prefs().HasKey(HouseAdPrefDef::HOUSEAD_SHOW_COUNT)) << "offline counts nothing";
  online = true;
  ASSERT_TRUE(Open());
  EXPECT_TRUE(sim.engine().FindFirst<HouseAdManager>()->_localBanner->activeInHierarchy());
}

TEST_F(HouseAdTest, RateAndFrequencyWindow) {
  Begin();
  sim.Start();
  // Rate: 0 never passes the draw, 99 always does.
  Rules(0, 100, 200);
  for (int i = 0; i < 50; ++i) EXPECT_FALSE(HouseAdManager::IsShowHouseAd());
  EXPECT_FALSE(prefs().HasKey(HouseAdPrefDef::HOUSEAD_SHOW_COUNT))
      << "a failed draw stores nothing";
  Rules(99, 100, 200);
  int yes = 0;
  for (int i = 0; i < 200; ++i) yes += HouseAdManager::IsShowHouseAd() ? 1 : 0;
  EXPECT_EQ(yes, 200);
  const std::string start = prefs().GetString(HouseAdPrefDef::HOUSEAD_SHOW_TIME);
  EXPECT_EQ(std::stoll(start), sim.engine().clock().NowTicks() / engine::kTicksPerSecond);
  // The cap: the 201st ask in the window gets no and stores nothing.
  EXPECT_FALSE(HouseAdManager::IsShowHouseAd());
  EXPECT_EQ(prefs().GetInt(HouseAdPrefDef::HOUSEAD_SHOW_COUNT), 200);
  // A clock set back leaves the window open: only the count decides.
  sim.AdvanceClock(-86400);
  EXPECT_FALSE(HouseAdManager::IsShowHouseAd());
  // 6000 s after the window's start is still in it; past that a new one opens.
  sim.AdvanceClock(86400 + 6000);
  EXPECT_FALSE(HouseAdManager::IsShowHouseAd());
  sim.AdvanceClock(1);
  EXPECT_TRUE(HouseAdManager::IsShowHouseAd());
  EXPECT_EQ(prefs().GetInt(HouseAdPrefDef::HOUSEAD_SHOW_COUNT), 1);
  EXPECT_NE(prefs().GetString(HouseAdPrefDef::HOUSEAD_SHOW_TIME), start);
}

TEST_F(HouseAdTest, DefaultRateShowsAboutHalfTheTime) {
  Begin();
  sim.Start();
  Rules(50, 100, 100000);
  int yes = 0;
  for (int i = 0; i < 990; ++i) yes += HouseAdManager::IsShowHouseAd() ? 1 : 0;
  EXPECT_NEAR(yes, 500, 60);  // 50 in 99
}

}  // namespace
