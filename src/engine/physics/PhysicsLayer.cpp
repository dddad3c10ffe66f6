/*
 * Hands the world its wall size at Awake; a later resize alone moves nothing.
 */
#include "engine/physics/PhysicsLayer.h"

#include "engine/Engine.h"

namespace engine {

void PhysicsLayer::Awake() {
  world_.SetBounds(transform().size);
}

void PhysicsLayer::Update() {
  lastSteps_ = world_.Advance(Engine::Current().time().deltaTime);
}

}  // namespace engine
