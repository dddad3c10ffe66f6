#pragma once
// Where a balloon's text goes in each topic's picture: a box inside the
// outline with padding, round for the oval shapes, clear of the topic badge
// (which hangs below the body, beside the tail). The text is fitted into it:
// largest size first, down to the floor, then cut with an ellipsis.

#include "data/master/MasterEntity.h"
#include "engine/Math.h"

namespace engine {
class Object;
}

struct BalloonTextBox {
  engine::Vec2 centre;  // in the balloon's rectangle: origin at its centre, y up
  engine::Vec2 size;
  float roundness = 0;  // see TextFitBox
};

struct BalloonText {
  static constexpr float kMaxSize = 19;
  static constexpr float kFloorSize = 14;  // below this a balloon is no longer read at a glance
  static constexpr float kLineSpacing = 0.85f;

  static const BalloonTextBox& Box(Vesk::Json::Entity::BalloonType type);
  // Places the balloon's label in its topic's box and fits the text there.
  static void LayOut(engine::Object& label, Vesk::Json::Entity::BalloonType type);
};
