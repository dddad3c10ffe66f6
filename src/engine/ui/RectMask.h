#pragma once
// Clips the drawing and the touches of everything below to the object's
// rectangle (its bounding box on screen when rotated).

#include "engine/Component.h"

namespace engine::ui {

class RectMask : public Component {
 public:
  RectMask() : Component(UiRole::kMask) {}
};

}  // namespace engine::ui
