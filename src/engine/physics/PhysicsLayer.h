#pragma once
// The object whose direct children carry bodies: it owns their physics world,
// walls it in along its rectangle and steps it every frame.

#include "engine/Component.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class PhysicsLayer : public Component {
 public:
  PhysicsWorld& world() { return world_; }
  int lastSteps() const { return lastSteps_; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  PhysicsWorld world_;
  int lastSteps_ = 0;
};

}  // namespace engine
