/*
 * Scrolls content by drag, wheel, glide and spring. The drag handlers move the content at once,
 * while Update applies the wheel, glides or springs back when no drag is on, and measures speed
 * during one. ComputeBounds puts view and content in the view's space, and CalculateOffset gives
 * the correction that brings the content back to its ends; dragging, wheel and glide all rely on
 * the pair. Update ends by comparing with the state it last stored, which both raises
 * onValueChanged and gives the next speed measurement its starting point.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Engine.h"

namespace engine::ui {

namespace {

float& At(Vec2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}
float At(const Vec2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}

// How far a drag past an end moves the content: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  // Approaches but never reaches viewSize: with a view of 100, pulling 100 past the end shows
  // about 35.
  return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
         (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring toward target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // True once the step has reached or passed the target; it then lands exactly there with no speed
  // left, so the spring can't swing over.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = dt > 0 ? (out - target) / dt : 0;
  }
  return out;
}

bool Near(float a, float b) {
  return std::fabs(a - b) < 0.0001f;
}

}  // namespace

Transform* ScrollRect::Content() const {
  Object* c = content.get();
  return c ? &c->transform() : nullptr;
}

Transform& ScrollRect::View() const {
  Object* v = viewport.get();
  return v ? v->transform() : transform();
}

Vec2 ScrollRect::ViewLocal(Vec2 world) const {
  const Affine2 m = View().LocalToWorld();
  return m.Inverse().Apply(world);
}

Vec2 ScrollRect::ContentPosition() const {
  const Transform* c = Content();
  return c ? Vec2{c->localPosition.x, c->localPosition.y} : Vec2{};
}

void ScrollRect::ComputeBounds(Bounds& view, Bounds& cb) const {
  const Transform& v = View();
  view = {{v.Left(), v.Bottom()}, {v.Left() + v.size.x, v.Bottom() + v.size.y}};
  const Transform* c = Content();
  if (!c) {
    cb = view;
    return;
  }
  const Affine2 toView = v.LocalToWorld().Inverse() * c->LocalToWorld();
  const Rect r = Rect::Bounds(toView, c->Left(), c->Bottom(), c->size.x, c->size.y);
  cb = {{r.xMin, r.yMin}, {r.xMax, r.yMax}};
  // A content smaller than the view counts as the view's size, grown about its pivot.
  for (int axis = 0; axis < 2; ++axis) {
    // With a view of 300, content of 200 and a pivot of 1, the excess of 100 all goes below the
    // minimum. Short content thus has nothing hidden and rests at its pivot's side.
    const float excess = At(view.size(), axis) - At(cb.size(), axis);
    if (excess > 0) {
      const float pivot = axis == 0 ? c->pivot.x : c->pivot.y;
      At(cb.min, axis) -= excess * pivot;
      At(cb.max, axis) += excess * (1 - pivot);
    }
  }
}

Vec2 ScrollRect::CalculateOffset(const Bounds& view, const Bounds& cb, Vec2 delta) const {
  Vec2 offset;
  if (movementType == MovementType::kUnrestricted) return offset;
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? horizontal : vertical)) continue;
    const float mn = At(cb.min, axis) + At(delta, axis);
    const float mx = At(cb.max, axis) + At(delta, axis);
    // Negative when the content's low edge would lie inside the view: view minimum 0 and content
    // minimum 30 give -30, the move that closes the gap. The high edge is checked only if the low
    // one is fine.
    const float minOffset = At(view.min, axis) - mn;
    const float maxOffset = At(view.max, axis) - mx;
    if (minOffset < -0.001f)
      At(offset, axis) = minOffset;
    else if (maxOffset > 0.001f)
      At(offset, axis) = maxOffset;
  }
  return offset;
}

float ScrollRect::NormalizedOnAxis(int axis) const {
  Bounds view, cb;
  ComputeBounds(view, cb);
  const float hidden = At(cb.size(), axis) - At(view.size(), axis);
  // With nothing hidden there is no range to divide by, so the answer is just one end or the
  // other.
  if (hidden <= 0.0001f) return At(view.min, axis) > At(cb.min, axis) ? 1.0f : 0.0f;
  return (At(view.min, axis) - At(cb.min, axis)) / hidden;
}

void ScrollRect::SetNormalizedOnAxis(float value, int axis) {
  Transform* c = Content();
  if (!c) return;
  Bounds view, cb;
  ComputeBounds(view, cb);
  const float hidden = At(cb.size(), axis) - At(view.size(), axis);
  // The inverse of NormalizedOnAxis: with 700 hidden, 0.5 puts the content's minimum 350 below the
  // view's.
  const float wantMin = At(view.min, axis) - value * hidden;
  Vec2 p = ContentPosition();
  const float target = At(p, axis) + wantMin - At(cb.min, axis);
  if (std::fabs(At(p, axis) - target) > 0.01f) {
    At(p, axis) = target;
    (axis == 0 ? c->localPosition.x : c->localPosition.y) = target;
    // Otherwise a running glide would carry the content away from the position just set.
    At(velocity, axis) = 0;
  }
}

Vec2 ScrollRect::normalizedPosition() const {
  return {NormalizedOnAxis(0), NormalizedOnAxis(1)};
}
void ScrollRect::SetNormalizedPosition(Vec2 p) {
  SetNormalizedOnAxis(p.x, 0);
  SetNormalizedOnAxis(p.y, 1);
}
float ScrollRect::horizontalNormalizedPosition() const {
  return NormalizedOnAxis(0);
}
void ScrollRect::SetHorizontalNormalizedPosition(float v) {
  SetNormalizedOnAxis(v, 0);
}
float ScrollRect::verticalNormalizedPosition() const {
  return NormalizedOnAxis(1);
}
void ScrollRect::SetVerticalNormalizedPosition(float v) {
  SetNormalizedOnAxis(v, 1);
}

void ScrollRect::SetContentPosition(Vec2 p) {
  Transform* c = Content();
  if (!c) return;
  if (horizontal) c->localPosition.x = p.x;
  if (vertical) c->localPosition.y = p.y;
}

void ScrollRect::OnBeginDrag(const PointerEvent& e) {
  if (!isActiveAndEnabled() || !Content()) return;
  // Both starting points are kept so that OnDrag works from the whole movement and no error builds
  // up from event to event.
  pointerStart = ViewLocal(e.position);
  contentStart = ContentPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEvent& e) {
  if (!dragging_ || !isActiveAndEnabled() || !Content()) return;
  Bounds view, cb;
  ComputeBounds(view, cb);
  Vec2 position = contentStart + (ViewLocal(e.position) - pointerStart);
  // The bounds describe the content where it is now, so the delta is measured from there and not
  // from the drag's start.
  const Vec2 offset = CalculateOffset(view, cb, position - ContentPosition());
  position = position + offset;
  if (movementType == MovementType::kElastic) {
    // The offset has already put the content at its end; this lets it out again by the damped
    // share. 100 too far in a view of 100 ends up about 35 past the end.
    if (offset.x != 0) position.x -= RubberDelta(offset.x, view.size().x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, view.size().y);
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEvent&) {
  // Velocity is left alone here, so the glide starts from the speed Update measured.
  dragging_ = false;
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity = {};
}

Vec2 ScrollRect::FrameWheelOverView() const {
  Vec2 sum;
  for (const WheelEvent& w : Engine::Current().input().FrameWheels())
    if (View().ContainsWorldPoint(w.position)) sum = sum + w.delta;
  return sum;
}

void ScrollRect::Update() {
  if (!Content()) return;
  // Unscaled time keeps scrolling independent of the game's time scale.
  const float dt = Engine::Current().time().unscaledDeltaTime;
  Bounds view, cb;
  ComputeBounds(view, cb);
  if (scrollSensitivity > 0 && !dragging_) {
    const Vec2 wheel = FrameWheelOverView();
    if (wheel != Vec2{}) {
      // Wheel up shows what lies above: the content moves down.
      const Vec2 delta = {-wheel.x * scrollSensitivity, -wheel.y * scrollSensitivity};
      const Vec2 position = ContentPosition() + delta;
      // No rubber band here: unless movement is unrestricted, the wheel stops at the ends even in
      // an elastic view.
      SetContentPosition(position + CalculateOffset(view, cb, delta));
      velocity = {};
      // The content has moved, so the old bounds would give a wrong offset below.
      ComputeBounds(view, cb);
    }
  }
  const Vec2 offset = CalculateOffset(view, cb, {});
  if (dt > 0) {
    if (!dragging_ && (offset != Vec2{} || velocity != Vec2{})) {
      Vec2 position = ContentPosition();
      for (int axis = 0; axis < 2; ++axis) {
        float& v = At(velocity, axis);
        // Past an end the spring takes over the axis, starting from the glide's velocity; the
        // other axis may still glide.
        if (movementType == MovementType::kElastic && At(offset, axis) != 0) {
          const float from = At(position, axis);
          At(position, axis) = SmoothDamp(from, from + At(offset, axis), v, elasticity, dt);
          if (std::fabs(v) < 1) v = 0;
        } else if (inertia) {
          // Raising the rate to dt makes the slowdown independent of frame rate: 1000 units a
          // second falls to 135 after one second at 0.135.
          v *= std::pow(decelerationRate, dt);
          if (std::fabs(v) < 1) v = 0;
          At(position, axis) += v * dt;
        } else {
          v = 0;
        }
      }
      if (movementType == MovementType::kClamped)
        position = position + CalculateOffset(view, cb, position - ContentPosition());
      SetContentPosition(position);
    }
    if (dragging_ && inertia && hasPrev_) {
      const Vec2 now = ContentPosition();
      const Vec2 fresh = (now - prevPosition) * (1 / dt);
      // Blends toward the newest speed, by 0.2 for a frame of 0.02 seconds, and takes it whole
      // from 0.1 seconds up. A finger held still before release therefore loses its speed.
      const float k = std::min(1.0f, dt * 10);
      velocity = velocity + (fresh - velocity) * k;
    }
  }
  ComputeBounds(view, cb);
  const Vec2 now = ContentPosition();
  // Bounds are compared too, so resizing the view or the content also counts as a move.
  const bool moved = !hasPrev_ || !Near(now.x, prevPosition.x) || !Near(now.y, prevPosition.y) ||
                     !(view.min == prevView.min && view.max == prevView.max) ||
                     !(cb.min == prevContent.min && cb.max == prevContent.max);
  if (moved) {
    // The first pass only records a baseline and raises no event.
    if (hasPrev_) onValueChanged.Invoke(normalizedPosition());
    prevPosition = now;
    prevView = view;
    prevContent = cb;
    hasPrev_ = true;
  }
}

}  // namespace engine::ui
