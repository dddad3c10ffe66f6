#pragma once
// The UI transform of an object: placement relative to the parent's pivot
// point. Layout units, origin at the centre of the reference layout.

#include "engine/Math.h"

namespace engine {

class Object;

class Transform {
 public:
  explicit Transform(Object& owner) : owner_(owner) {}

  Object& object() const { return owner_; }
  Transform* parent() const;

  Vec3 localPosition = {};
  Vec2 size = {100, 100};
  Vec2 pivot = {0.5f, 0.5f};
  Vec3 localScale = {1, 1, 1};
  float rotationZ = 0;  // degrees, counter-clockwise

  Affine2 LocalMatrix() const;
  Affine2 LocalToWorld() const;

  Vec3 position() const;  // world position of the pivot
  void SetPosition(Vec3 world);
  Vec3 LossyScale() const;

  // The rectangle of this transform in its own space (pivot at 0,0).
  float Left() const { return -pivot.x * size.x; }
  float Bottom() const { return -pivot.y * size.y; }

  Vec2 WorldToLocal(Vec2 world) const;
  bool ContainsWorldPoint(Vec2 world) const;

 private:
  Object& owner_;
};

}  // namespace engine
