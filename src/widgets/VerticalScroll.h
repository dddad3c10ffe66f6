#pragma once
// Two arrows for a vertical list (the scroll view on the same object): each
// press glides the list DIFFPAGE rows up or down over DELTATIME, and each
// arrow shows only while there is more to see its way. A list that fits
// shows neither. A drag on the list stops a running glide.

#include "engine/Component.h"
#include "engine/Tween.h"

namespace engine::ui {
class ScrollRect;
}

class VerticalScroll : public engine::Component {
 public:
  static constexpr float DIFFPAGE = 2.0f;   // rows moved by one press
  static constexpr float DELTATIME = 0.2f;  // seconds of one glide

  engine::Object* upperArrow = nullptr;
  engine::Object* lowerArrow = nullptr;

  // The height of one row: the content's first child's, read again while it is 0.
  float ContentSize();
  void ScrollUp();
  void ScrollDown();
  // Glides to the position diffAbsPosY layout units further down the list
  // (up when negative), within its ends.
  void StartScroll(float diffAbsPosY);
  // Sets the list's vertical normalized position (1 the top, 0 the bottom).
  void MoveRect(float posY);
  bool scrolling() const { return _tween && _tween->IsActive(); }

 protected:
  void Start() override;
  void Update() override;

 private:
  // Shows each arrow exactly when the list can move its way.
  void ShowOrHideArrows();
  // How much of the content the container hides, layout units (0 or more).
  float Hidden() const;

  engine::ui::ScrollRect* _scroll = nullptr;
  float _contentSize = 0;
  engine::TweenPtr _tween;
};
