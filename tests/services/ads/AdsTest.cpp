// The ad controller over the local ad network: banner, interstitial counts,
// rewarded video, and the failure switches.

#include <fstream>
#include <set>

#include "../../TempDir.h"
#include "AdsFixture.h"
#include "engine/ui/Image.h"
#include "services/ads/HouseAdManager.h"
#include "services/ads/RemoteConfigDef.h"
#include "stall/GameManager.h"
#include "stall/reward/RewardButton.h"
#include "stall/reward/RewardPopup.h"

namespace {

using adstest::AdsTest;
using Vesk::Ads::RemoteConfigDef;

// Calls ShowInterstitial n times; returns the calls (1-based) that showed one,
// closing each after its 2 s and letting the next one load.
std::vector<int> Calls(AdsTest& t, sim::Simulator& sim, int n) {
  // An ad is recognised by the network's count going up across the call, so a call that shows
  // nothing costs no simulated time.
  std::vector<int> shown;
  for (int i = 1; i <= n; ++i) {
    const int before = t.net().interstitialsShown();
    t.ads().ShowInterstitial();
    if (t.net().interstitialsShown() > before) {
      shown.push_back(i);
      // The ad cannot be closed before its 2 s are over. The second after closing lets the next
      // one load; without it a call that is due could find nothing to show.
      sim.RunFor(2.1);
      EXPECT_TRUE(t.net().CloseInterstitial());
      sim.RunFor(1);
    }
  }
  return shown;
}

TEST_F(AdsTest, BannerShowsAtTheBottomUntilHiddenAndComesBackOnlyWhenShown) {
  Begin();
  sim.Start();
  sim.RunFor(1);
  EXPECT_TRUE(ads().bannerShown());
  engine::Object* banner = net().overlay()->Find("Banner");
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->transform().size, (engine::Vec2{320, 50}));
  // The bottom edge is at -568, and the banner's centre lies half its height of 50 above it.
  EXPECT_FLOAT_EQ(banner->transform().localPosition.y, -568 + 25);
  ads().HideBanner();
  sim.RunFor(1);
  EXPECT_FALSE(ads().bannerShown());
  EXPECT_TRUE(log.Contains("Hide Banner"));
  ads().ShowBanner();
  ads().ShowBanner();  // one banner, not two
  sim.RunFor(1);
  EXPECT_TRUE(ads().bannerShown());
  int banners = 0;
  for (const auto& c : net().overlay()->children())
    banners += c->name() == "Banner" && !c->destroyed() ? 1 : 0;
  EXPECT_EQ(banners, 1);
}

TEST_F(AdsTest, InterstitialComesOnTheFifthToSeventhCall) {
  Begin();
  sim.Start();
  sim.RunFor(1);
  // The gaps count from the previous call that showed an ad, the first from 0. Comparing the whole
  // set asks for each of 5, 6 and 7 to occur and for nothing else. At most 7 calls apart, 120
  // calls give at least 17 ads, and the fixed seed makes the draws repeatable.
  std::set<int> gaps;
  int last = 0;
  for (int shown : Calls(*this, sim, 120)) {
    gaps.insert(shown - last);
    last = shown;
  }
  EXPECT_EQ(gaps, (std::set<int>{5, 6, 7}));
  EXPECT_TRUE(log.Contains("Show interstitial : 1"));
}

TEST_F(AdsTest, EqualBoundsGiveExactlyEveryNthCallAndAFailedLoadIsSkipped) {
  Begin();
  sim.Start();
  // Equal bounds leave the draw a single possible value, 3.
  rc().SetDefaults({{RemoteConfigDef::AD_INTERSTITIAL_INTERVAL_COUNT_MIN, 3},
                    {RemoteConfigDef::AD_INTERSTITIAL_INTERVAL_COUNT_MAX, 3}});
  // The counter was drawn from the earlier bounds; new defaults take effect with the next draw, so
  // one is forced here.
  ads().ResetInterstitialCounter();
  sim.RunFor(1);
  EXPECT_EQ(Calls(*this, sim, 9), (std::vector<int>{3, 6, 9}));

  sim.Quit();
  Begin([](ads::AdSettings& s) { s.failInterstitial = true; });
  sim.Start();
  rc().SetDefaults({{RemoteConfigDef::AD_INTERSTITIAL_INTERVAL_COUNT_MIN, 3},
                    {RemoteConfigDef::AD_INTERSTITIAL_INTERVAL_COUNT_MAX, 3}});
  ads().ResetInterstitialCounter();
  sim.RunFor(1);
  EXPECT_TRUE(Calls(*this, sim, 9).empty());
  // The ninth call is due again, so the counter has just been redrawn to 3. Had the failed loads
  // stopped the redraw, it would have gone on falling.
  EXPECT_EQ(ads().interstitialCounter(), 3) << "the count is drawn again all the same";
}

TEST_F(AdsTest, ACounterAtThe32BitFloorDoesNotWrapAround) {
  Begin();
  sim.Start();
  // Gives the interstitial time to load, so that the single call below has one to show.
  sim.RunFor(1);
  // Registered as given (a server's value never gets here): the count is
  // worked out in a wider type, so the next call shows and draws again.
  rc().SetDefaults({{RemoteConfigDef::AD_INTERSTITIAL_INTERVAL_COUNT_MIN, INT32_MIN},
                    {RemoteConfigDef::AD_INTERSTITIAL_INTERVAL_COUNT_MAX, INT32_MIN}});
  ads().ResetInterstitialCounter();
  ASSERT_EQ(ads().interstitialCounter(), INT32_MIN);
  // The new bounds leave the counter at the floor and serve the draw after the ad. Counting down
  // from INT32_MIN in 32 bits would wrap to INT32_MAX, and the next ad would be some two billion
  // calls away.
  rc().SetDefaults({{RemoteConfigDef::AD_INTERSTITIAL_INTERVAL_COUNT_MIN, 5},
                    {RemoteConfigDef::AD_INTERSTITIAL_INTERVAL_COUNT_MAX, 5}});
  const int before = net().interstitialsShown();
  ads().ShowInterstitial();
  EXPECT_EQ(net().interstitialsShown(), before + 1);
  EXPECT_EQ(ads().interstitialCounter(), 5);
}

TEST_F(AdsTest, RewardedVideoGrantsOnlyWhenWatchedToTheEnd) {
  Begin();
  sim.Start();
  sim.RunFor(1);
  ASSERT_TRUE(ads().IsRewardVideoLoaded());
  ads().ShowRewardedVideo();
  EXPECT_FALSE(ads().IsRewardFinished);
  // Long enough to close the video but not to earn the reward; the second video runs for 5 s and
  // does earn it. IsRewardFinished tells that the video was closed, IsRewarded that it was watched
  // to the end.
  sim.RunFor(3);
  ASSERT_TRUE(net().CloseVideo());
  EXPECT_TRUE(ads().IsRewardFinished);
  EXPECT_FALSE(ads().IsRewarded);
  EXPECT_FALSE(ads().IsRewardVideoLoaded()) << "a new video is loading";
  sim.RunFor(1);
  ASSERT_TRUE(ads().IsRewardVideoLoaded());
  ads().ShowRewardedVideo();
  sim.RunFor(5);
  // No time may pass between this close and the next ShowRewardedVideo: the following video must
  // still be loading for that call to find nothing.
  net().CloseVideo();
  EXPECT_TRUE(ads().IsRewarded);
  EXPECT_TRUE(log.Contains("User rewarded with: 1 coin"));

  // Not loaded: nothing happens, the flags keep their values.
  ads().ShowRewardedVideo();
  EXPECT_FALSE(net().videoOnScreen());
  EXPECT_TRUE(ads().IsRewarded && ads().IsRewardFinished);
}

TEST_F(AdsTest, FailingLoadsLeaveNoBannerAndNoVideo) {
  // The switches have to be set through Begin, which installs the settings before the game starts
  // and asks for its first ads.
  Begin([](ads::AdSettings& s) { s.failBanner = s.failRewarded = true; });
  sim.Start();
  sim.RunFor(3);
  EXPECT_FALSE(ads().bannerShown());
  EXPECT_FALSE(ads().IsRewardVideoLoaded());
}

// Every card of the network, the in-house ad and the reward's dialog and
// incentives shows a picture that exists.
TEST_F(AdsTest, EveryPictureOfTheAdsAndTheRewardExists) {
  Begin();
  sim.Start();
  sim.engine().prefs().SetInt(Tolva::Ads::HouseAdPrefDef::HOUSEAD_INIT, 1);
  // Loaded additively, so the stall and its game manager, needed below for the reward button, stay
  // in place.
  sim.engine().LoadScene("HouseAd", engine::LoadSceneMode::kAdditive);
  sim.RunFor(1);
  std::vector<engine::ui::Image*> images;
  net().overlay()->GetComponentsInChildren(images, true);
  if (auto* scene = sim.engine().GetSceneByName("HouseAd"))
    for (auto& root : scene->roots()) root->GetComponentsInChildren(images, true);
  RewardButton* button = sim.gameManager()->_rewardButtonTemplate;
  // The images are kept as plain pointers into these trees, so dialog, money and fever must live
  // until the last loop is done.
  auto dialog = button->_rewardDialogTemplate();
  dialog->GetComponentsInChildren(images, true);
  auto* popup = dialog->GetComponent<RewardPopup>();
  auto money = popup->_feverMoneyPopupTemplate();
  auto fever = popup->_feverGuchiPopupTemplate();
  money->GetComponentsInChildren(images, true);
  fever->GetComponentsInChildren(images, true);
  // Keeps the loop from passing on an empty or nearly empty list if the trees were not searched.
  ASSERT_GT(images.size(), 15u);
  for (auto* img : images)
    EXPECT_FALSE(img->sprite.empty()) << img->sprite.path << " on " << img->object().name();
}

TEST_F(AdsTest, ABadSettingsFileNamesTheFileAndKey) {
  const testutil::TempDir dir("yatai-ads-settings");
  const auto file = dir.path() / "settings.json";
  // Each pair is the content of the file and a part of the message expected for it. Where a key is
  // at fault, that part contains the key's name.
  for (const auto& [text, needle] : std::vector<std::pair<std::string, std::string>>{
           {R"({"fail_banner": "yes"})", "\"fail_banner\" must be true or false"},
           {R"({"publisher": "x"})", "\"publisher\" is not a setting"},
           {R"({"remote_config_url": 5})", "\"remote_config_url\" must be a text"},
           {"[1]", "must be a JSON object"},
           {"{", "not JSON"},
           // Too large for a double: a range fault of the reader, named by its key.
           {R"({"fail_banner": 1e999})", "key \"fail_banner\": [json.exception.out_of_range"}}) {
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // MergeFile reads it. Each case overwrites the one before.
    std::ofstream(file) << text;
    // New settings for each case, so nothing merged before a failure reaches the next.
    ads::AdSettings s;
    try {
      s.MergeFile(file);
      // Reached only when MergeFile accepts the text. An exception of another type, such as one
      // straight from the JSON reader, is not caught here and fails the test as well.
      ADD_FAILURE() << text;
    } catch (const ads::SettingsError& e) {
      EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(needle), std::string::npos) << e.what();
    }
  }
}

}  // namespace
