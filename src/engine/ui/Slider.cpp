/*
 * Keeps a number inside a range and maps it to and from positions on screen. A press or drag goes
 * through FollowPointer, SetNormalizedValue and SetValue, where it is clamped, drawn and announced
 * if it changed. In the other direction UpdateVisuals turns the value into a share of the range
 * and lays out the fill and the handle from it. Both directions read the same direction and parent
 * rectangle, so they must change together.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/Object.h"

namespace engine::ui {

float Slider::Clamp(float v) const {
  // The bounds may be given in either order; std::clamp needs the lower one first.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
  const float before = value_;
  SetValueWithoutNotify(v);
  // Compared after clamping: with a range of 0 to 1 and a value of 1, setting 5 stores 1 and calls
  // no listener.
  if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Clamp(v);
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero below.
  if (maxValue == minValue) return 0;
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
  // With a range of 10 to 20, t = 0.25 gives 12.5, or 13 with wholeNumbers.
  SetValue(minValue + (maxValue - minValue) * t);
}

PointerEventMask Slider::HandledPointerEvents() const {
  PointerEventMask m = Selectable::HandledPointerEvents();
  if (IsInteractable()) m = m | PointerEventType::kDrag;
  return m;
}

void Slider::OnPointerDown(const PointerEvent& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) FollowPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
  if (IsInteractable()) FollowPointer(e.position);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // The range fields may have been set since value_ was; it is brought inside them without telling
  // listeners.
  value_ = Clamp(value_);
  UpdateVisuals();
}

void Slider::Update() {
  Selectable::Update();
  // Laid out every frame, since the range, the direction or the parent's size can change without a
  // call here.
  UpdateVisuals();
}

namespace {
bool Horizontal(Slider::Direction d) {
  return d == Slider::Direction::kLeftToRight || d == Slider::Direction::kRightToLeft;
}
bool Reversed(Slider::Direction d) {
  return d == Slider::Direction::kRightToLeft || d == Slider::Direction::kTopToBottom;
}
}  // namespace

void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  const bool h = Horizontal(direction), rev = Reversed(direction);
  if (Object* fill = fillRect.get(); fill && fill->parent()) {
    Transform& f = fill->transform();
    const Transform& area = fill->parent()->transform();
    if (h) {
      // The pivot sits on the edge the fill grows from, so changing the size moves only the
      // opposite edge.
      f.pivot.x = rev ? 1.0f : 0.0f;
      f.localPosition.x = rev ? area.Left() + area.size.x : area.Left();
      f.size.x = area.size.x * t;
    } else {
      f.pivot.y = rev ? 1.0f : 0.0f;
      f.localPosition.y = rev ? area.Bottom() + area.size.y : area.Bottom();
      f.size.y = area.size.y * t;
    }
  }
  if (Object* handle = handleRect.get(); handle && handle->parent()) {
    Transform& k = handle->transform();
    const Transform& area = handle->parent()->transform();
    const float u = rev ? 1 - t : t;
    if (h)
      k.localPosition.x = area.Left() + area.size.x * u;
    else
      k.localPosition.y = area.Bottom() + area.size.y * u;
  }
}

void Slider::FollowPointer(Vec2 world) {
  Object* ref = fillRect ? fillRect->parent() : nullptr;
  if (!ref && handleRect) ref = handleRect->parent();
  const Transform& area = ref ? ref->transform() : transform();
  const Affine2 m = area.LocalToWorld();
  // A transform scaled to zero has no inverse, so the value stays as it is.
  if (m.a * m.d - m.b * m.c == 0) return;
  const Vec2 l = m.Inverse().Apply(world);
  const bool h = Horizontal(direction);
  const float len = h ? area.size.x : area.size.y;
  if (len <= 0) return;
  // With Left() at -100 and a width of 200, a local x of 50 gives 0.75, or 0.25 when reversed.
  float t = h ? (l.x - area.Left()) / len : (l.y - area.Bottom()) / len;
  if (Reversed(direction)) t = 1 - t;
  SetNormalizedValue(std::clamp(t, 0.0f, 1.0f));
}

}  // namespace engine::ui
