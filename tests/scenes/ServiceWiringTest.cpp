// The main scene's check of the services it uses unchecked: wired, it leaves
// no trace; a system object without the sound gets the service named in the
// log and a counter that never wakes, instead of a crash on the first sound.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "MainSceneTest.h"
#include "data/master/JsonManager.h"
#include "data/save/SaveManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "scenes/GameScenes.h"
#include "scenes/ServiceWiring.h"
#include "stall/GameManager.h"

namespace {

TEST_F(MainSceneTest, AWiredMainSceneMissesNoServiceAndDropsItsCheck) {
  EXPECT_TRUE(app::MissingServices(*eng, app::GameSceneServices()).empty());
  EXPECT_NE(eng->FindFirst<GameManager>(), nullptr);
  EXPECT_EQ(eng->Find("ServiceWiring"), nullptr);
}

TEST(ServiceWiringTest, AMainSceneWithoutTheSoundNamesItAndIsNotBuilt) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("yatai-wiring-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  {
    engine::EngineConfig cfg;
    cfg.assetRoot = YATAI_TEST_ASSET_DIR;
    cfg.dataDir = dir;
    engine::Engine eng(std::move(cfg));
    // A system object of its own, without the sound: the bootstrap makes no other.
    eng.RegisterScene("Empty", [](engine::Scene&) {});
    eng.LoadSceneNow("Empty");
    engine::Object* system = eng.activeScene()->CreateRoot("System");
    system->AddComponent<Vesk::Json::JsonManager>();
    system->AddComponent<Vesk::SaveData::SaveManager>();
    eng.DontDestroyOnLoad(system);
    app::RegisterGameScenes(eng);

    engine::LogCapture log;
    eng.LoadSceneNow("Main");
    for (int i = 0; i < 90; ++i) eng.Frame(1.0f / 45);
    EXPECT_TRUE(log.Contains(
        "the scene \"Main\" needs the sound service (SoundManager), which is not wired"));
    EXPECT_TRUE(log.Contains("the scene \"Main\" is not built"));
    EXPECT_FALSE(log.Contains("master data service"));
    EXPECT_EQ(eng.FindFirst<GameManager>(), nullptr) << "no part of the counter may wake";
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
