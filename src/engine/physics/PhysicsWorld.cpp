#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/physics/Rigidbody2D.h"

// Box2D times every step and every island with the wall clock, for
// b2World::GetProfile alone, which nothing here reads: reading the clock
// about five times per island per step was a tenth of a busy counter's
// frame. These definitions take the place of the library's own.
b2Timer::b2Timer() = default;
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const {
  return 0.0f;
}

namespace engine {

// Collisions are gathered during the step and reported after it, when
// bodies may be changed safely.
class PhysicsWorld::Contacts : public b2ContactListener {
 public:
  explicit Contacts(PhysicsWorld& w) : w_(w) {}
  void BeginContact(b2Contact* contact) override {
    ++w_.touching_;
    auto* a =
        reinterpret_cast<Rigidbody2D*>(contact->GetFixtureA()->GetBody()->GetUserData().pointer);
    auto* b =
        reinterpret_cast<Rigidbody2D*>(contact->GetFixtureB()->GetBody()->GetUserData().pointer);
    if (a && b) w_.hits_.push_back({Ref<Rigidbody2D>(a), Ref<Rigidbody2D>(b)});
  }
  void EndContact(b2Contact*) override { --w_.touching_; }
  // The solve reports each touching contact once, island by island, after
  // the island's bodies have moved; islands without contacts report nothing.
  // So the report that brings the count to every touching contact is the
  // last one, with every touching body in its place. The continuous pass
  // that follows in the same step looks only at bodies against walls; when
  // no body's path comes near one it finds no impact and changes nothing,
  // and is left out (so Box2D 2.4 steps: the solve, then the continuous pass).
  // If some touching contact is not solved (a body asleep) the count never
  // gets there and the pass runs.
  void PostSolve(b2Contact*, const b2ContactImpulse*) override {
    if (++w_.reported_ == w_.touching_) w_.world_.SetContinuousPhysics(!w_.PathsClearOfWalls());
  }

 private:
  PhysicsWorld& w_;
};

PhysicsWorld::PhysicsWorld() : world_({0.0f, 0.0f}), contacts_(std::make_unique<Contacts>(*this)) {
  world_.SetContactListener(contacts_.get());
}

PhysicsWorld::~PhysicsWorld() {
  for (Rigidbody2D* b : bodies_) b->body_ = nullptr, b->fixture_ = nullptr;
  world_.SetContactListener(nullptr);
}

void PhysicsWorld::Unregister(Rigidbody2D* body) {
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), body), bodies_.end());
}

void PhysicsWorld::SetBounds(Vec2 size) {
  if (walls_) world_.DestroyBody(walls_);
  b2BodyDef def;
  walls_ = world_.CreateBody(&def);
  const b2Vec2 h = ToMetres({size.x / 2, size.y / 2});
  halfBounds_ = h;
  const b2Vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
  for (int i = 0; i < 4; ++i) {
    b2EdgeShape edge;
    edge.SetTwoSided(corners[i], corners[(i + 1) % 4]);
    walls_->CreateFixture(&edge, 0.0f);
  }
}

int PhysicsWorld::Advance(float scaledDt) {
  accumulator_ += std::min(std::max(scaledDt, 0.0f), kMaxStepPerFrame);
  int steps = 0;
  while (accumulator_ >= kFixedStep) {
    accumulator_ -= kFixedStep;
    for (Rigidbody2D* b : bodies_) {
      b->PushTransform();
      if (b->body_) b->stepStart_ = b->body_->GetPosition();
    }
    world_.SetContinuousPhysics(true);  // unless the solve shows it idle
    reported_ = 0;
    // Few iterations: gentle drift needs no stacking precision.
    world_.Step(kFixedStep, 4, 2);
    for (Rigidbody2D* b : bodies_) {
      b->PullTransform();
      b->stepForce_ = 0;  // Box2D has cleared the forces
    }
    ++steps;
    auto hits = std::move(hits_);
    hits_.clear();
    for (auto& h : hits) {
      Rigidbody2D* a = h.a.get();
      Rigidbody2D* b = h.b.get();
      if (!a || !b) continue;
      Object& oa = a->object();
      Object& ob = b->object();
      a->Notify(Collision2D{&ob});
      if (h.b.get() && h.a.get()) b->Notify(Collision2D{&oa});
    }
  }
  return steps;
}

bool PhysicsWorld::PathsClearOfWalls() const {
  // Only boxes that keep their angle, and no bullets, are known here: with
  // any other body the pass runs. Between two dynamic bodies that are not
  // bullets Box2D computes no impact; only a body against a wall counts.
  if (world_.GetBodyCount() != static_cast<int>(bodies_.size()) + (walls_ ? 1 : 0)) return false;
  // Sixteen times the gap at which Box2D's impact test starts (1.25
  // b2_linearSlop, 6 mm): no rounding of a path comes near it.
  constexpr float kClearance = 0.1f;
  const b2Vec2 in = {halfBounds_.x - kClearance, halfBounds_.y - kClearance};
  const b2Vec2 g = world_.GetGravity();
  const float gravity = std::abs(g.x) + std::abs(g.y);
  for (const Rigidbody2D* r : bodies_) {
    const b2Body* b = r->body_;
    // Asleep, disabled or without a collider: no contact with a wall.
    if (!b || !b->IsEnabled() || !b->IsAwake() || !r->colliderEnabled_) continue;
    // A body whose island is yet to be solved touches nothing: it moves
    // freely from where it is, at most h * |v + h * a| in this step.
    const b2Vec2 p = b->GetPosition();
    const b2Vec2 v = b->GetLinearVelocity();
    const float accel = gravity * std::abs(b->GetGravityScale()) + r->stepForce_ / b->GetMass();
    const float reach = kFixedStep * (std::abs(v.x) + std::abs(v.y) + kFixedStep * accel);
    const b2Vec2 extent = {r->boxHalf_.x + reach, r->boxHalf_.y + reach};
    // The path runs from where the step began to where the body is now.
    const b2Vec2 s = r->stepStart_;
    if (!(std::max(p.x, s.x) + extent.x < in.x && std::min(p.x, s.x) - extent.x > -in.x &&
          std::max(p.y, s.y) + extent.y < in.y && std::min(p.y, s.y) - extent.y > -in.y))
      return false;
  }
  return true;
}

}  // namespace engine
