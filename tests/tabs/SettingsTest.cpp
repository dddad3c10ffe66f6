// The settings screen and the help pages.

#include "ScreensSim.h"
#include "debug/DebugMode.h"
#include "engine/ui/Text.h"
#include "screens/help/HelpManager.h"
#include "tabs/setting/DebugTitleBackButton.h"

namespace screentest {
namespace {

using SettingsTest = ScreensTest;

// Checks the settings switches, the version line, the panels and the help pages through the
// simulator and the save. Switches must act at once and survive a restart, and the back key must
// close only the topmost thing. The first help also sets up a new game when it closes, which help
// opened later from the settings must not repeat.
TEST_F(SettingsTest, SwitchesObeyAtOnceAndSurviveARestart) {
  NewGame();
  sim.Open("setting");
  sim.Toggle("bgm");
  sim.Toggle("notification");
  EXPECT_TRUE(save().SystemMenu.isBgmDisabled);
  EXPECT_TRUE(save().SystemMenu.isNotificationDisabled);
  sound().playedBgm.clear();
  sim.Toggle("bgm");
  EXPECT_EQ(sound().playedBgm, std::vector<SoundManager::BGM>{SoundManager::BGM::Main})
      << "music back on starts the main theme";
  // Music is left off so that the restart has something to keep. The save stores "disabled" while
  // the dump reports "on", so true here reads as false there.
  sim.Toggle("bgm");

  sound().playedSe.clear();
  sim.Toggle("se");
  EXPECT_EQ(sound().playedSe, std::vector<SoundManager::SE>{SoundManager::SE::Select})
      << "switching effects off is heard";
  sim.Toggle("se");
  EXPECT_EQ(sound().playedSe.size(), 1u) << "switching them on is not";
  sim.Toggle("se");

  sim.Close();
  // Quitting and starting again makes the dump come from stored settings, not from the open
  // session.
  sim.Quit();
  sim.Start();
  const auto s = sim.Dump("")["settings"];
  EXPECT_EQ(s, nlohmann::ordered_json::parse(R"({"bgm":false,"se":false,"notification":false})"));
}

TEST_F(SettingsTest, TheVersionShowsAndTheTitleButtonOnlyWithTheDebugTools) {
  NewGame();
  sim.Open("setting");
  EXPECT_EQ(Top()->Find("Layer1/Version")->GetComponent<engine::ui::Text>()->text,
            std::string("VERSION ") + YATAI_TEST_VERSION);
  EXPECT_FALSE(Top()->Find("Layer1/DebugTitleButton")->activeSelf()) << "the simulator hides them";
  sim.Close();
  Vesk::Debug::DebugMode::Force(true);
  sim.Open("setting");
  EXPECT_TRUE(Top()->Find("Layer1/DebugTitleButton")->activeSelf());
  // The forced mode is set on the class, not on this test's objects, so it is put back for the
  // tests that follow.
  Vesk::Debug::DebugMode::Force(false);
}

TEST_F(SettingsTest, BackClosesAPanelFirstAndLeavesHelpPagesTheirKey) {
  NewGame();
  sim.Open("setting");
  Touch("Layer1/LicenseButton");
  EXPECT_TRUE(Top()->Find("LicensePanel")->activeSelf());
  sim.Back();
  EXPECT_FALSE(Top()->Find("LicensePanel")->activeSelf());
  ASSERT_EQ(sim.screens().size(), 1u) << "the panel only";

  Touch("Layer1/HelpButton");
  Frame();
  ASSERT_EQ(sim.Dump("")["screens"], nlohmann::ordered_json::parse(R"(["Setting","Help"])"));
  sim.Back();  // the help's: it pages to its end and goes
  sim.RunFor(2);
  EXPECT_EQ(sim.Dump("")["screens"], nlohmann::ordered_json::parse(R"(["Setting"])"));
  sim.Back();
  sim.RunFor(0.3);
  EXPECT_TRUE(sim.screens().empty());
}

TEST_F(SettingsTest, ClosingTheFirstHelpStartsTheGameOnce) {
  // Begins without NewGame(), since the test needs the first help still open and the save not yet
  // set up.
  sim.Begin(stalltest::Header());
  sim.Start();
  ASSERT_EQ(sim.Dump("")["screens"], nlohmann::ordered_json::parse(R"(["Help"])"));
  EXPECT_FALSE(save().IsSaveInited);
  sim.Close();  // pages to the end, the pages go
  EXPECT_TRUE(save().IsSaveInited);
  EXPECT_EQ(save().ServedFoodIds, (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_GT(save().ServedFoodsAvailableTime, 10790) << "filled as the pages went";

  // Help from the settings later changes nothing.
  save().ServedFoodIds = {4};
  save().Money = 55;
  sim.Open("setting");
  Touch("Layer1/HelpButton");
  Frame();
  sim.Close();
  EXPECT_EQ(save().ServedFoodIds, (std::vector<std::int32_t>{4}));
  EXPECT_EQ(save().Money, 55);
}

}  // namespace
}  // namespace screentest
