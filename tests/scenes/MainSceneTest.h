#pragma once
// A test on the built main scene: an engine on the shipped assets and a
// fresh data directory, "Main" loaded and one frame run.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "scenes/GameScenes.h"

class MainSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("yatai-main-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    engine::EngineConfig cfg;
    cfg.assetRoot = YATAI_TEST_ASSET_DIR;
    cfg.dataDir = dir;
    eng = std::make_unique<engine::Engine>(std::move(cfg));
    app::RegisterGameScenes(*eng);
    eng->LoadSceneNow("Main");
    eng->Frame(1.0f / 45);
  }
  void TearDown() override {
    eng.reset();
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
  std::unique_ptr<engine::Engine> eng;
};
