#pragma once
// Base of the layout groups: they place (and may size) their active
// children inside their own rectangle, every frame and whenever the UI is
// walked for drawing or touches, so children added this frame are placed
// before they are seen.

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/TextAnchor.h"

namespace engine {
class Transform;
}

namespace engine::ui {

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
 public:
  LayoutGroup() : Component(UiRole::kLayout) {}

  Padding padding;
  TextAnchor childAlignment = TextAnchor::kUpperLeft;
  // The group's own size follows its children (keeping its pivot in place).
  bool fitWidth = false;
  bool fitHeight = false;

  // Lays the children out now.
  void SetLayout();
  // The size that holds the current children.
  virtual Vec2 PreferredSize() const = 0;

 protected:
  void OnEnable() override { SetLayout(); }
  void Update() override { SetLayout(); }
  virtual void Arrange(const std::vector<Transform*>& children) = 0;
  // The live, active children in order.
  std::vector<Transform*> Children() const;
  // Places a child of size `size` with its top-left corner at (x, y) below
  // the group's top-left corner (y grows downwards).
  void Place(Transform& child, float x, float y, Vec2 size) const;
};

}  // namespace engine::ui
