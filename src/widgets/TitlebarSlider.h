#pragma once
// The title bar of a tab screen: slides in from the left when the screen
// opens, out when it closes, and tells the screen when it is gone.

#include "engine/Component.h"
#include "engine/ui/Event.h"

namespace engine::ui {
class CanvasGroup;
}

namespace Vesk {

class TitlebarSlider : public engine::Component {
 public:
  static constexpr float SLIDE_ANIMATION_TIME = 0.2f;
  engine::ui::Event<> OnSlideOut;

  float HidePos() const;
  float ShowPos() const;
  void SlideIn();
  void SlideOut();
  void UpdateXPosition(float pos);
  void EnableInteractable();
  void InvokeSlideOutCallbacks() { OnSlideOut.Invoke(); }

 protected:
  void Awake() override;

 private:
  void Slide(float from, float to, void (TitlebarSlider::*done)());
  engine::ui::CanvasGroup* _group = nullptr;
};

}  // namespace Vesk
