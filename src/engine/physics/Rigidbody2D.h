#pragma once
// A dynamic body with a box collider, on an object that sits directly in the
// physics layer. The body follows the object's local position when game code
// moves it, and the object follows the body after each step.

#include <box2d/box2d.h>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class PhysicsWorld;

struct Collision2D {
  Object* other = nullptr;
};

class Rigidbody2D : public Component {
 public:
  struct Settings {
    float mass = 1.0f;               // kg
    float linearDamping = 1.5f;      // 1/s
    Vec2 colliderSize = {100, 100};  // layout units
    float restitution = 0.4f;
  };

  Rigidbody2D(PhysicsWorld& world, Settings settings);
  ~Rigidbody2D() override;

  // Force in layout units (kg * units / s^2), applied over the next fixed step.
  void AddForce(Vec2 force);
  Vec2 velocity() const;  // units per second
  void SetVelocity(Vec2 v);
  void SetColliderEnabled(bool enabled);
  bool colliderEnabled() const { return colliderEnabled_; }

  // Tells every component of the object about a collision.
  void Notify(const Collision2D& collision);

  // Called by the world around each step.
  void PushTransform();
  void PullTransform();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  void DestroyBody();

  PhysicsWorld& world_;
  Settings settings_;
  b2Body* body_ = nullptr;
  b2Fixture* fixture_ = nullptr;
  bool colliderEnabled_ = true;
  Vec2 lastSynced_;
  b2Vec2 boxHalf_ = {0, 0};    // metres, the collider's half size
  b2Vec2 stepStart_ = {0, 0};  // metres, where the running step began
  float stepForce_ = 0;        // |x| + |y| of the forces for the next step, N
};

}  // namespace engine
