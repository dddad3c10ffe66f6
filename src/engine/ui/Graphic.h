#pragma once
// Base of what the renderer draws and the router hit-tests: a tinted
// rectangle the size of the object's transform.

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine::ui {

class Graphic : public Component {
 public:
  Graphic() : Component(UiRole::kGraphic) {}

  Color color;
  // Off: touches pass through to whatever lies below.
  bool raycastTarget = true;
  // Set by the widget that drives this graphic (a button's pressed tint, a
  // toggle's mark); multiplies color, so game code keeps owning color.
  Color stateColor;
  float stateAlpha = 1;

  // color times the state tint.
  Color DrawColor() const {
    return {color.r * stateColor.r, color.g * stateColor.g, color.b * stateColor.b,
            color.a * stateColor.a * stateAlpha};
  }
};

}  // namespace engine::ui
