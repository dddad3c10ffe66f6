#pragma once
// The time-scale button of a debug build: 30 times faster and back. Every
// thing on game time follows: frame steps, delayed calls, tweens, timers.

#include "engine/Component.h"
#include "engine/Sprite.h"

namespace engine::ui {
class Image;
}

namespace Vesk::Debug {

class DebugButton : public engine::Component {
 public:
  static constexpr float DEBUGMODE_TIMESCALE = 30.0f;
  static constexpr float NORMAL_TIMESCALE = 1.0f;

  engine::Sprite _onImage;
  engine::Sprite _offImage;
  engine::ui::Image* image = nullptr;  // shows _onImage or _offImage

  // The button's click.
  void Touched();
  void SetDebugMode(bool flg);

 protected:
  void Awake() override;
  void Start() override;

 private:
  static bool IsFast();
};

}  // namespace Vesk::Debug
