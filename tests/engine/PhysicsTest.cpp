#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/physics/PhysicsLayer.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {

class Physics : public enginetest::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    layerObj = Root("BalloonLayer");
    layerObj->transform().size = {640, 720};
    layer = layerObj->AddComponent<PhysicsLayer>();
  }
  struct Hits : Component {
    int count = 0;
    void OnCollisionEnter2D(const Collision2D& c) override {
      if (c.other) ++count;
    }
  };
  Rigidbody2D* Body(const char* name, Vec3 pos, float damping = 0) {
    auto o = Object::Create(name);
    o->transform().localPosition = pos;
    Rigidbody2D::Settings s;
    s.linearDamping = damping;
    s.colliderSize = {100, 60};
    auto* b = o->AddComponent<Rigidbody2D>(layer->world(), s);
    o->AddComponent<Hits>();
    layerObj->AddChild(std::move(o));
    return b;
  }
  Object* layerObj = nullptr;
  PhysicsLayer* layer = nullptr;
};

TEST_F(Physics, ALongFrameIntegratesAtMostAThirdOfASecond) {
  EXPECT_EQ(layer->world().Advance(3600.0f), 16);  // 1/3 s in 0.02 s steps
  // 0.0133 s is left over; it carries into the next frames.
  EXPECT_EQ(layer->world().Advance(0.005f), 0);
  EXPECT_EQ(layer->world().Advance(0.03f), 2);
}

TEST_F(Physics, ForcesKeepTheirMeaningInLayoutUnits) {
  Rigidbody2D* b = Body("b", {0, 0, 0});
  Frames(1, 0.0f);
  b->AddForce({10000, 0});  // one fixed step on 1 kg: 10000 * 0.02 = 200 units/s
  layer->world().Advance(0.02f);
  EXPECT_NEAR(b->velocity().x, 200, 1);
  const float x = b->transform().localPosition.x;
  layer->world().Advance(0.1f);
  EXPECT_NEAR(b->transform().localPosition.x - x, 200 * 0.1f, 1.5f);
}

TEST_F(Physics, GameCodeMovesTheBodyAndCollisionsAreReported) {
  Rigidbody2D* a = Body("a", {-200, 0, 0});
  Rigidbody2D* b = Body("b", {200, 0, 0});
  Frames(1, 0.0f);
  a->transform().localPosition.x = -60;  // teleported by game code (a clamp, a tween)
  b->transform().localPosition.x = 60;
  a->SetVelocity({300, 0});
  b->SetVelocity({-300, 0});
  for (int i = 0; i < 20; ++i) layer->world().Advance(0.02f);
  EXPECT_GT(a->object().GetComponent<Hits>()->count, 0);
  EXPECT_GT(b->object().GetComponent<Hits>()->count, 0);
}

TEST_F(Physics, ADisabledColliderTouchesNothingAndDestroyedBodiesLeave) {
  Rigidbody2D* a = Body("a", {0, 0, 0});
  Rigidbody2D* b = Body("b", {0, 0, 0});
  a->SetColliderEnabled(false);
  Frames(1, 0.0f);
  b->SetVelocity({0, 2000});  // straight through a and into the wall
  for (int i = 0; i < 20; ++i) layer->world().Advance(0.02f);
  EXPECT_EQ(a->object().GetComponent<Hits>()->count, 0);
  EXPECT_LE(b->transform().localPosition.y, 360.0f);  // the layer's walls hold it
  const int before = layer->world().bodyCount();
  Destroy(&a->object());
  Frames(1, 0.0f);
  EXPECT_EQ(layer->world().bodyCount(), before - 1);
}

// The continuous pass is left out only when no path nears a wall: a body
// still to be solved when the touching ones are placed is judged by where
// its speed takes it, not by where it stands.
TEST_F(Physics, AFastBodyStopsAtTheWallWhileOthersTouch) {
  Rigidbody2D* fast = Body("fast", {0, 300, 0});  // solved after the pair below
  Body("a", {-200, 0, 0});
  Body("b", {-150, 0, 0});  // overlapping a: a touching contact every step
  Frames(1, 0.0f);
  fast->SetVelocity({0, 20000});  // one step alone would carry it 200 units, past the wall
  layer->world().Advance(0.02f);
  EXPECT_LE(fast->transform().localPosition.y, 360.0f);
}

}  // namespace
