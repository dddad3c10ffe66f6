/*
 * Places an object in the world by combining its own move, turn and scale with those of its
 * ancestors, reached through the owning objects. Matrices are rebuilt from the fields on each
 * call, so a changed field counts at once. Depth stays out of the 2D matrices and is summed up the
 * chain instead.
 */
#include "engine/Transform.h"

#include "engine/Object.h"

namespace engine {

Transform* Transform::parent() const {
  Object* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

Affine2 Transform::LocalMatrix() const {
  return Affine2::Compose({localPosition.x, localPosition.y}, rotationZ,
                          {localScale.x, localScale.y});
}

Affine2 Transform::LocalToWorld() const {
  Affine2 m = LocalMatrix();
  // Ancestors multiply on the left, nearest first, so the root's matrix acts last.
  for (Transform* p = parent(); p; p = p->parent()) m = p->LocalMatrix() * m;
  return m;
}

Vec3 Transform::position() const {
  Vec2 p = {localPosition.x, localPosition.y};
  float z = localPosition.z;
  if (Transform* par = parent()) {
    p = par->LocalToWorld().Apply(p);
    z += par->position().z;
  }
  return {p.x, p.y, z};
}

void Transform::SetPosition(Vec3 world) {
  if (Transform* par = parent()) {
    const Vec2 l = par->LocalToWorld().Inverse().Apply({world.x, world.y});
    // Depth is undone by subtraction: under a parent at z 3, a world z of 5 is stored as 2.
    localPosition = {l.x, l.y, world.z - par->position().z};
  } else {
    localPosition = world;
  }
}

Vec3 Transform::LossyScale() const {
  Vec3 s = localScale;
  for (Transform* p = parent(); p; p = p->parent()) {
    s.x *= p->localScale.x;
    s.y *= p->localScale.y;
    s.z *= p->localScale.z;
  }
  return s;
}

Vec2 Transform::WorldToLocal(Vec2 world) const {
  return LocalToWorld().Inverse().Apply(world);
}

bool Transform::ContainsWorldPoint(Vec2 world) const {
  const Vec2 l = WorldToLocal(world);
  return l.x >= Left() && l.x <= Left() + size.x && l.y >= Bottom() && l.y <= Bottom() + size.y;
}

}  // namespace engine
