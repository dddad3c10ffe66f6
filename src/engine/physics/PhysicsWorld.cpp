#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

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
    auto* a =
        reinterpret_cast<Rigidbody2D*>(contact->GetFixtureA()->GetBody()->GetUserData().pointer);
    auto* b =
        reinterpret_cast<Rigidbody2D*>(contact->GetFixtureB()->GetBody()->GetUserData().pointer);
    if (a && b) w_.hits_.push_back({Ref<Rigidbody2D>(a), Ref<Rigidbody2D>(b)});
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
    for (Rigidbody2D* b : bodies_) b->PushTransform();
    // Few iterations: gentle drift needs no stacking precision.
    world_.Step(kFixedStep, 4, 2);
    for (Rigidbody2D* b : bodies_) b->PullTransform();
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

}  // namespace engine
