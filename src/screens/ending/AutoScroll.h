#pragma once
// Moves a scroll view's content upward by a fixed step each frame until the
// view shows its bottom. The step is per frame, so the rate follows the frame
// rate.

#include "engine/Component.h"

namespace engine::ui {
class ScrollRect;
}

namespace Vesk::Scene::Ending {

class AutoScroll : public engine::Component {
 public:
  // Layout units per frame.
  float scrollSpeed = 0.6f;
  // The view shows the end of its content.
  bool atBottom() const;

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::ui::ScrollRect* _scrollRect = nullptr;
  engine::Object* _content = nullptr;
};

}  // namespace Vesk::Scene::Ending
