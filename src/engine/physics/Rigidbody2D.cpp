/*
 * Ties a Box2D body to its object's local position. Awake builds the body and registers it with
 * the world, whose Advance calls PushTransform before a step, PullTransform after it, then Notify
 * for the collisions gathered. lastSynced_ holds the position both sides last agreed on, which
 * tells a move by game code from one by the simulation.
 */
#include "engine/physics/Rigidbody2D.h"

#include <cmath>

#include "engine/Object.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody2D::Rigidbody2D(PhysicsWorld& world, Settings settings)
    : world_(world), settings_(settings) {}

Rigidbody2D::~Rigidbody2D() {
  DestroyBody();
}

void Rigidbody2D::Awake() {
  b2BodyDef def;
  def.type = b2_dynamicBody;
  // PathsClearOfWalls counts on this and on bullet being false: it measures the box by its
  // unrotated half size.
  def.fixedRotation = true;
  def.linearDamping = settings_.linearDamping;
  def.gravityScale = 0;
  def.bullet = false;
  const Vec3 p = transform().localPosition;
  def.position = PhysicsWorld::ToMetres({p.x, p.y});
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  def.enabled = false;
  body_ = world_.world().CreateBody(&def);
  b2PolygonShape box;
  const b2Vec2 half =
      PhysicsWorld::ToMetres({settings_.colliderSize.x / 2, settings_.colliderSize.y / 2});
  box.SetAsBox(half.x, half.y);
  boxHalf_ = half;
  b2FixtureDef fd;
  fd.shape = &box;
  // Box2D takes mass as density times area, so this yields settings_.mass: 100 x 100 units are 1
  // m², and 1 kg gives density 1. Both sides must be above zero.
  fd.density = settings_.mass / (4 * half.x * half.y);
  fd.friction = 0.1f;
  fd.restitution = settings_.restitution;
  fixture_ = body_->CreateFixture(&fd);
  lastSynced_ = {p.x, p.y};
  world_.Register(this);
  // Applies a choice made before the fixture existed, when only the flag could be stored.
  SetColliderEnabled(colliderEnabled_);
}

void Rigidbody2D::OnEnable() {
  if (body_) body_->SetEnabled(true);
}
void Rigidbody2D::OnDisable() {
  if (body_) body_->SetEnabled(false);
}
void Rigidbody2D::OnDestroy() {
  DestroyBody();
}

void Rigidbody2D::DestroyBody() {
  // OnDestroy and the destructor both come here, and a world destroyed first has already cleared
  // body_; in either case world_ must not be touched again.
  if (!body_) return;
  world_.Unregister(this);
  world_.world().DestroyBody(body_);
  body_ = nullptr;
  fixture_ = nullptr;
}

void Rigidbody2D::AddForce(Vec2 force) {
  if (!body_) return;
  // Box2D clears forces after each step; keep it until the next one runs.
  const b2Vec2 f = PhysicsWorld::ToMetres(force);
  body_->ApplyForceToCenter(f, true);
  // Adding sizes, not vectors, gives an upper bound: 3 N left and 3 N right count as 6.
  // PathsClearOfWalls needs the bound to cover the body's farthest reach.
  stepForce_ += std::abs(f.x) + std::abs(f.y);
}

Vec2 Rigidbody2D::velocity() const {
  return body_ ? PhysicsWorld::ToUnits(body_->GetLinearVelocity()) : Vec2{};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
  if (body_) body_->SetLinearVelocity(PhysicsWorld::ToMetres(v));
}

void Rigidbody2D::SetColliderEnabled(bool enabled) {
  colliderEnabled_ = enabled;
  if (!fixture_) return;
  // A disabled collider touches nothing: no contacts, no walls.
  b2Filter filter;
  filter.maskBits = enabled ? 0xFFFF : 0;
  fixture_->SetFilterData(filter);
}

void Rigidbody2D::Notify(const Collision2D& collision) {
  const auto& comps = object().components();
  for (size_t i = 0; i < comps.size(); ++i)
    if (!comps[i]->destroyed()) comps[i]->OnCollisionEnter2D(collision);
}

void Rigidbody2D::PushTransform() {
  if (!body_) return;
  const Vec3 p = transform().localPosition;
  // Exact comparison works because PullTransform stores the very floats it wrote to the object.
  if (p.x != lastSynced_.x || p.y != lastSynced_.y) {
    body_->SetTransform(PhysicsWorld::ToMetres({p.x, p.y}), 0);
    lastSynced_ = {p.x, p.y};
  }
}

void Rigidbody2D::PullTransform() {
  // A disabled body keeps still, so the object's position is left as game code set it.
  if (!body_ || !body_->IsEnabled()) return;
  const Vec2 p = PhysicsWorld::ToUnits(body_->GetPosition());
  transform().localPosition.x = p.x;
  transform().localPosition.y = p.y;
  lastSynced_ = p;
}

}  // namespace engine
