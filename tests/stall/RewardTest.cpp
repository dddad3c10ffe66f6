// The reward button's schedule and the incentives of a watched video, played
// through the simulator as the player does: taps on the button and dialog.

#include "StallSim.h"
#include "services/ads/AdSettings.h"
#include "services/ads/GoogleAdsMob.h"
#include "services/ads/LocalAdNetwork.h"
#include "stall/reward/FeverGuchiPopup.h"
#include "stall/reward/FeverMoneyPopup.h"
#include "stall/reward/RewardButton.h"

namespace {

using stalltest::kFrame;
constexpr const char* kButton = "MainCanvas/RewardLayer/RewardButton";
constexpr const char* kYes = "MainCanvas/PopupLayer/RewardDialog/Frame/Yes";
constexpr const char* kNo = "MainCanvas/PopupLayer/RewardDialog/Frame/No";

class RewardTest : public stalltest::StallTest {
 protected:
  void TearDown() override { ads::AdSettings::Install(std::nullopt); }
  void Settings(bool failRewarded) {
    ads::AdSettings s = ads::AdSettings::Load(YATAI_TEST_ASSET_DIR, std::nullopt);
    s.remoteConfigUrl.clear();
    s.failRewarded = failRewarded;
    ads::AdSettings::Install(s);
  }
  RewardButton& button() { return *sim.gameManager()->_rewardButtonTemplate; }
  ads::LocalAdNetwork& net() { return *sim.engine().FindFirst<ads::LocalAdNetwork>(); }
  // Seconds of frames until the button shows; none within maxSeconds.
  std::optional<double> UntilShown(double maxSeconds) {
    double t = 0;
    if (!RunUntil(
            [&] {
              t += kFrame;
              return button().visible();
            },
            maxSeconds))
      return {};
    return t;
  }
  void ClosePopups() {
    while (sim.ClosePopup()) sim.RunFor(0.6);
  }
  // The button shown and tapped, then the dialog's Yes: the video on screen.
  void OpenVideo() {
    ASSERT_TRUE(UntilShown(100));
    ClosePopups();
    sim.Tap(kButton);
    sim.RunFor(0.6);
    sim.Tap(kYes);
    ASSERT_TRUE(net().videoOnScreen());
  }
  engine::Object& feverLayer() { return *sim.engine().Find("FeverLayer"); }
};

TEST_F(RewardTest, FirstShowsAfterThirtyToNinetySecondsStaysThreeMinutesThenWaitsFive) {
  Settings(false);
  std::set<int> firsts;
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    NewGame(seed);
    sim.Frames(1, kFrame);  // the button's first frame draws its wait
    const float wait = button().totalTime() + static_cast<float>(kFrame);
    EXPECT_NEAR(wait, std::round(wait), 1e-4) << "a whole number of seconds";
    auto shown = UntilShown(100);
    ASSERT_TRUE(shown);
    *shown += kFrame;
    EXPECT_GE(*shown, 30);
    EXPECT_LE(*shown, 90 + 2 * kFrame);
    EXPECT_NEAR(*shown, wait, 3 * kFrame);  // shown on the frame after the wait ran out
    firsts.insert(static_cast<int>(wait));
  }
  EXPECT_GT(firsts.size(), 1u) << "the first wait is drawn";

  // Ignored, it hides on the first frame after 180 s; the next one needs 300 s.
  double stayed = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        stayed += kFrame;
        return !button().visible();
      },
      200));
  EXPECT_NEAR(stayed, 180, 3 * kFrame);
  EXPECT_FLOAT_EQ(button().totalTime(), 300);
  const auto next = UntilShown(310);
  ASSERT_TRUE(next);
  EXPECT_NEAR(*next, 300, 3 * kFrame);
}

TEST_F(RewardTest, NoButtonWhileNoVideoLoadsAndAnAbsenceDoesNotCount) {
  Settings(true);
  NewGame();
  EXPECT_FALSE(UntilShown(400)) << "never without a loaded video";
  EXPECT_GE(button().totalTime(), 0);

  Settings(false);
  NewGame();
  sim.RunFor(2);  // a video has loaded: coming back keeps the wait
  const float before = button().totalTime();
  sim.Pause();
  sim.AdvanceClock(1000);
  sim.Resume();
  sim.Frames(1, kFrame);
  EXPECT_NEAR(button().totalTime(), before - kFrame, 1e-4) << "only the frame's own step";
}

TEST_F(RewardTest, BackFromTheBackgroundDropsAButtonWhoseVideoIsGone) {
  Settings(false);
  NewGame();
  ASSERT_TRUE(UntilShown(100));
  // The video is shown elsewhere and closed: none is loaded for a moment.
  sim.engine().FindFirst<GoogleAdsMob>()->ShowRewardedVideo();
  net().CloseVideo();
  sim.Pause();
  sim.Resume();
  EXPECT_FALSE(button().visible());
  EXPECT_GE(button().totalTime(), 300) << "the later wait";
}

TEST_F(RewardTest, DecliningOrClosingEarlyGrantsNothing) {
  Settings(false);
  for (const char* how : {"no", "early"}) {
    SCOPED_TRACE(how);
    NewGame();
    ASSERT_TRUE(UntilShown(100));
    ClosePopups();
    sim.Tap(kButton);
    sim.RunFor(0.6);
    const auto money = save().Money;
    if (std::string(how) == "no") {
      sim.Tap(kNo);
    } else {
      sim.Tap(kYes);
      sim.WatchAd(3);
    }
    sim.RunFor(3);
    EXPECT_EQ(save().Money, money);
    EXPECT_FALSE(GameManager::IsFever);
    EXPECT_EQ(feverLayer().childCount(), 0u);
    EXPECT_EQ(button().rewardDialog(), nullptr) << "the dialog closed";
    EXPECT_GE(button().totalTime(), 290) << "the next button comes after a full later wait";
  }
}

// The back key during the video is the video's: nothing before its end,
// then it closes the video as its close button would, and the reward comes.
TEST_F(RewardTest, TheBackKeyNeverThrowsAWatchedRewardAway) {
  Settings(false);
  NewGame();
  OpenVideo();
  sim.RunFor(2);
  sim.Back();
  EXPECT_TRUE(net().videoOnScreen()) << "not watched to the end yet";
  EXPECT_NE(button().rewardDialog(), nullptr);
  sim.RunFor(3.1);
  sim.Back();
  EXPECT_FALSE(net().videoOnScreen());
  sim.Frames(2, kFrame);
  EXPECT_EQ(feverLayer().childCount(), 1u) << "the reward is given";
  EXPECT_TRUE(sim.Dump("")["dialog"].is_null()) << "and the counter's dialog stays closed";
}

TEST_F(RewardTest, YesWithoutALoadedVideoActsOnTheFlagsOfThePreviousOne) {
  Settings(false);
  for (const double watched : {5.0, 1.0}) {
    SCOPED_TRACE(watched);
    NewGame();
    ASSERT_TRUE(UntilShown(100));
    ClosePopups();
    sim.Tap(kButton);
    sim.RunFor(0.6);
    // A video watched (or not) elsewhere: none is loaded when Yes comes.
    auto* ads = sim.engine().FindFirst<GoogleAdsMob>();
    ads->ShowRewardedVideo();
    sim.RunFor(watched);
    net().CloseVideo();
    sim.Tap(kYes);
    EXPECT_FALSE(net().videoOnScreen());
    sim.Frames(2, kFrame);
    EXPECT_EQ(button().rewardDialog(), nullptr) << "the dialog closed on the old flags";
    EXPECT_EQ(feverLayer().childCount(), watched >= 5 ? 1u : 0u);
  }
}

TEST_F(RewardTest, AWatchedVideoGrantsTenTimesThePotPriceOrAFever) {
  Settings(false);
  bool money = false, fever = false;
  for (std::uint64_t seed = 1; seed <= 20 && !(money && fever); ++seed) {
    NewGame(seed);
    SeatThreeRegulars(300);
    sim.Frames(1, kFrame);
    OpenVideo();
    DestroyBalloons();
    sim.WatchAd(5);
    const size_t calm = sim.balloons().size();
    sim.Frames(2, kFrame);  // the dialog sees the close, then the incentive starts
    ASSERT_EQ(feverLayer().childCount(), 1u);
    engine::Object* popup = feverLayer().child(0);
    if (popup->GetComponent<FeverMoneyPopup>()) {
      money = true;
      const auto before = save().Money;
      const auto price = save().ServedFoodsPrice();
      sim.RunFor(1.6);
      EXPECT_EQ(save().Money, before + 10 * price);
      EXPECT_NE(sim.engine().Find("CoinFlyManager")->Find("Coin"), nullptr) << "a coin flies";
    } else {
      ASSERT_NE(popup->GetComponent<FeverGuchiPopup>(), nullptr);
      fever = true;
      EXPECT_TRUE(GameManager::IsFever);
      EXPECT_GT(sim.balloons().size(), calm + 10) << "the guests pour out balloons at once";
      sim.RunFor(1);
      EXPECT_LE(sim.balloons().size(), 50u);
      sim.RunFor(1.2);
      EXPECT_TRUE(GameManager::IsFever);
      sim.RunFor(0.1);
      EXPECT_FALSE(GameManager::IsFever) << "over after 2.25 s";
    }
  }
  EXPECT_TRUE(money);
  EXPECT_TRUE(fever);
}

}  // namespace
