#pragma once
// Catches touches over its rectangle and draws nothing.

#include "engine/ui/Graphic.h"

namespace engine::ui {

class InvisibleTouchArea : public Graphic {};

}  // namespace engine::ui
