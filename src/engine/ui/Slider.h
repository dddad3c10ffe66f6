#pragma once
// A value between minValue and maxValue shown by a fill and an optional
// handle: the fill is sized from the edge of its parent (the fill area), the
// handle placed along its parent. Interactable, it follows the pointer;
// otherwise it is a gauge and lets drags through to a scroll view.

#include "engine/Handle.h"
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Slider : public Selectable {
 public:
  enum class Direction { kLeftToRight, kRightToLeft, kBottomToTop, kTopToBottom };

  Ref<Object> fillRect;
  Ref<Object> handleRect;
  Direction direction = Direction::kLeftToRight;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Event<float> onValueChanged;

  float value() const { return value_; }
  // Clamped (and rounded with wholeNumbers); listeners hear of changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  PointerEventMask HandledPointerEvents() const override;
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  float Clamp(float v) const;
  void UpdateVisuals();
  void FollowPointer(Vec2 world);
  float value_ = 0;
};

}  // namespace engine::ui
