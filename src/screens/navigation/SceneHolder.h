#pragma once
// Names the current screen. The value is set where the screen is laid out;
// nothing in the game writes it.

#include <cstdint>

#include "engine/Component.h"

class SceneHolder : public engine::Component {
 public:
  enum class GameScene : std::int32_t {
    Main = 0,
    Purchase = 1,
    Food = 2,
    Guest = 3,
    Diary = 4,
    Setting = 5
  };
  static const char* Name(GameScene s);

  GameScene scene = GameScene::Main;

  void LoadScene() {}
  void LoadMainScene(GameScene) {}
  void UnLoadScene() {}
};
