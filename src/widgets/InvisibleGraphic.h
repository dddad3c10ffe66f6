#pragma once
// A graphic that draws nothing but still catches touches.

#include "engine/ui/InvisibleTouchArea.h"

class InvisibleGraphic : public engine::ui::InvisibleTouchArea {};
