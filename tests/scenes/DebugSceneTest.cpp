// The Debug scene as a player uses it: its controls reach the commands, and
// closing it starts over from the stored state.

#include <gtest/gtest.h>

#include <filesystem>

#include "data/save/SaveManager.h"
#include "debug/DebugUIController.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "scenes/DebugScene.h"
#include "scenes/GameScenes.h"

namespace {

namespace fs = std::filesystem;
using Vesk::Debug::DebugUIController;
using Vesk::SaveData::SaveManager;

// Runs the debug scene in a real engine on the shipped assets and works its controls as presses
// would. Each test gets a data directory named from the process id and the test, so runs side by
// side do not share a save. SetUp loads the scene and keeps its controller in ui; the tests then
// set values, click objects by name and read the results from the controller, its log text or the
// save singleton.
class DebugSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("yatai-debugscene-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    engine::EngineConfig cfg;
    cfg.assetRoot = YATAI_TEST_ASSET_DIR;
    cfg.dataDir = dir;
    eng = std::make_unique<engine::Engine>(std::move(cfg));
    app::RegisterGameScenes(*eng);
    eng->RegisterScene(DebugUIController::DEBUG_SCENEFILE, app::BuildDebugScene);
    eng->LoadSceneNow(DebugUIController::DEBUG_SCENEFILE);
    Frames(1);
    ui = eng->FindFirst<DebugUIController>();
  }
  void TearDown() override {
    // The engine goes first, so the directory is no longer in use when it is removed.
    eng.reset();
    fs::remove_all(dir);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) eng->Frame(1.0f / 45);
  }
  void Click(const char* name) {
    engine::Object* o = eng->Find(name);
    // A fatal assertion leaves only this helper: a missing name is reported and the calling test
    // runs on.
    ASSERT_TRUE(o) << name;
    o->GetComponent<engine::ui::Button>()->OnPointerClick(engine::PointerEvent{});
  }
  fs::path dir;
  std::unique_ptr<engine::Engine> eng;
  // Not owned. It must not be used once the scene is closed; the closing test looks the controller
  // up afresh.
  DebugUIController* ui = nullptr;
};

TEST_F(DebugSceneTest, TheControlsReachTheCommandsAndThePanelShowsThem) {
  ASSERT_TRUE(ui);
  EXPECT_EQ(ui->targetCharaDropdown->options.size(), ui->charas.size());
  ui->targetCharaDropdown->SetValue(3);
  eng->Find("SolveDependency")->GetComponent<engine::ui::Toggle>()->SetIsOn(true);
  EXPECT_EQ(ui->targetCharaId, 3);
  EXPECT_TRUE(ui->shouldSolveDependency);
  Click("ReleaseCharacter");
  const std::string panel = ui->debugLogText->text;
  EXPECT_TRUE(panel.starts_with("== 解禁終了 ==\n")) << panel;
  EXPECT_NE(panel.find("Hideo Banbaが相談後"), std::string::npos)
      << "guest 3's ending needs guest 5";
}

TEST_F(DebugSceneTest, ClosingStartsOverFromTheStoredState) {
  Click("Dex");                        // saves money 300000
  // The two amounts differ on purpose: 300000 at the end can only come from the store, 7 only from
  // memory.
  SaveManager::Instance()->Money = 7;  // not saved
  Click("Close");
  Frames(3);
  EXPECT_EQ(eng->FindFirst<DebugUIController>(), nullptr);
  ASSERT_NE(eng->GetSceneByName("Title"), nullptr) << "back to the title, which reloads the store";
  EXPECT_EQ(SaveManager::Instance()->Money, 300000);
}

}  // namespace
