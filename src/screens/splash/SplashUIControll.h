#pragma once
// The first scene of the app: fixes the frame rate, shows the logo with its
// sound, plays the prologue on a first launch and moves on to the title.
// A returning player's title loads behind the logo and takes over 1.5 s
// after start; a new player's comes only after the prologue is left.

#include <memory>

#include "engine/Component.h"
#include "engine/Scene.h"

namespace Vesk::Scene::Splash {

class SplashUIControll : public engine::Component {
 public:
  static constexpr const char* SCENE_NAME = "Splash";
  static constexpr int FRAME_RATE = 45;
  static constexpr float SOUND_AT = 1.0f;    // seconds after start
  static constexpr float LEAVE_AT = 1.5f;    // seconds after start
  static constexpr float FADE_TIME = 0.25f;  // the logo's fade-out, scaled time

  engine::Object* _logo = nullptr;
  // The scene's backdrop, which turns black for the prologue.
  engine::Object* _camera = nullptr;

  // This launch is the first (the save was not set up at start).
  bool isInit() const { return _isInit; }

 protected:
  void Start() override;

 private:
  void Leave();
  void Finish();

  std::shared_ptr<engine::AsyncOperation> _async;
  bool _isInit = false;
};

}  // namespace Vesk::Scene::Splash
