#pragma once
// 2D physics on Box2D for the objects of one layer: bodies live in the
// layer's local space, one Box2D metre being kUnitsPerMetre layout units, so
// forces and speeds keep their meaning in layout units. The world steps at a
// fixed 0.02 s of scaled time and never integrates more than kMaxStepPerFrame
// in one frame, however long the frame. Continuous collision (no tunnelling
// through the walls) runs on every step where a body could come near a wall.

#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {

class Object;
class Rigidbody2D;

class PhysicsWorld {
 public:
  static constexpr float kUnitsPerMetre = 100.0f;
  static constexpr float kFixedStep = 0.02f;
  static constexpr float kMaxStepPerFrame = 1.0f / 3.0f;

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Static walls around a rectangle centred on the layer's origin.
  void SetBounds(Vec2 size);
  // Advances by the frame's scaled time (capped); returns the fixed steps run.
  int Advance(float scaledDt);

  b2World& world() { return world_; }
  int bodyCount() const { return world_.GetBodyCount(); }

  static b2Vec2 ToMetres(Vec2 units) {
    return {units.x / kUnitsPerMetre, units.y / kUnitsPerMetre};
  }
  static Vec2 ToUnits(b2Vec2 m) { return {m.x * kUnitsPerMetre, m.y * kUnitsPerMetre}; }

 private:
  friend class Rigidbody2D;
  class Contacts;

  void Register(Rigidbody2D* body) { bodies_.push_back(body); }
  void Unregister(Rigidbody2D* body);
  // Called once the discrete solve has placed every touching body: true when
  // no body's path in this step comes near a wall, so that the continuous
  // pass would find nothing to do.
  bool PathsClearOfWalls() const;

  b2World world_;
  b2Body* walls_ = nullptr;
  b2Vec2 halfBounds_ = {0, 0};  // metres
  float accumulator_ = 0;
  int touching_ = 0;  // touching contacts, as begun and ended
  int reported_ = 0;  // contacts the running step's solve has reported
  std::vector<Rigidbody2D*> bodies_;
  std::unique_ptr<Contacts> contacts_;
  struct Hit {
    Ref<Rigidbody2D> a, b;
  };
  std::vector<Hit> hits_;
};

}  // namespace engine
