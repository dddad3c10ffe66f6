/*
 * Gives the engine tests a fresh engine whose one active scene has an empty builder, and lets a
 * test fill that scene with root objects and step it by hand. A component that appends tagged
 * entries to the test's own list turns the order of lifecycle calls into one vector to compare.
 */
#pragma once
// A headless engine with one empty scene loaded, driven frame by frame.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace enginetest {

class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::EngineConfig cfg;
    cfg.assetRoot = YATAI_TEST_ASSET_DIR;
    eng = std::make_unique<engine::Engine>(std::move(cfg));
    eng->RegisterScene("Test", [](engine::Scene&) {});
    eng->LoadSceneNow("Test");
  }
  void TearDown() override { eng.reset(); }

  // Time moves only by the dt passed here, so results do not depend on the clock. An n of zero or
  // less runs no frame.
  void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) eng->Frame(dt);
  }
  engine::Object* Root(const std::string& name) { return eng->activeScene()->CreateRoot(name); }

  std::unique_ptr<engine::Engine> eng;
};

// Records lifecycle calls into a shared log.
class Recorder : public engine::Component {
 public:
  Recorder(std::vector<std::string>* log, std::string tag) : log_(log), tag_(std::move(tag)) {}
  void Awake() override { log_->push_back(tag_ + ".Awake"); }
  void OnEnable() override { log_->push_back(tag_ + ".OnEnable"); }
  void Start() override { log_->push_back(tag_ + ".Start"); }
  void Update() override { log_->push_back(tag_ + ".Update"); }
  void OnDisable() override { log_->push_back(tag_ + ".OnDisable"); }
  void OnDestroy() override { log_->push_back(tag_ + ".OnDestroy"); }
  // A pause and a resume arrive through this one call, told apart by p.
  void OnApplicationPause(bool p) override { log_->push_back(tag_ + (p ? ".Pause" : ".Resume")); }
  void OnApplicationQuit() override { log_->push_back(tag_ + ".Quit"); }

 private:
  std::vector<std::string>* log_;
  std::string tag_;
};

}  // namespace enginetest
