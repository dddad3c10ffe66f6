#pragma once
// A scroll view: dragging moves the content inside the viewport (the
// content is a child of the viewport). Normalized positions run from 0 at
// the left/bottom end of the content to 1 at the right/top end. After a drag
// the content glides on (inertia) and an elastic view springs back from
// beyond its ends. The mouse wheel over the view scrolls it, within its ends. Screens extend it:
// the drag handlers and Update are meant to be overridden and called.

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Event.h"
#include "engine/ui/PointerTarget.h"

namespace engine::ui {

class ScrollRect : public Component, public PointerTarget {
 public:
  enum class MovementType { kUnrestricted, kElastic, kClamped };

  Ref<Object> content;
  Ref<Object> viewport;  // this object when unset
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::kElastic;
  float elasticity = 0.1f;  // seconds to spring back
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the speed kept after a second
  Vec2 velocity;                    // layout units a second
  float scrollSensitivity = 40;     // layout units a wheel notch scrolls; 0: no wheel
  Event<Vec2> onValueChanged;       // the normalized position, when it moved

  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 p);
  float horizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float v);
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float v);
  // Ends the glide.
  void StopMovement() { velocity = {}; }
  bool dragging() const { return dragging_; }

  bool HandlesPointer() const override { return true; }
  PointerEventMask HandledPointerEvents() const override {
    return PointerEventType::kBeginDrag | PointerEventType::kDrag | PointerEventType::kEndDrag;
  }
  void OnInitializePotentialDrag(const PointerEvent&) override { velocity = {}; }
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;

 protected:
  void OnDisable() override;
  void Update() override;
  // This frame's wheel notches over the view, summed.
  Vec2 FrameWheelOverView() const;

 private:
  struct Bounds {
    Vec2 min, max;
    Vec2 size() const { return max - min; }
  };
  Transform* Content() const;
  Transform& View() const;
  // Both in the viewport's space; the content's grown to the view where smaller.
  void ComputeBounds(Bounds& view, Bounds& content) const;
  Vec2 CalculateOffset(const Bounds& view, const Bounds& content, Vec2 delta) const;
  float NormalizedOnAxis(int axis) const;
  void SetNormalizedOnAxis(float value, int axis);
  void SetContentPosition(Vec2 p);
  Vec2 ViewLocal(Vec2 world) const;
  Vec2 ContentPosition() const;

  bool dragging_ = false;
  Vec2 pointerStart, contentStart;
  Vec2 prevPosition;
  Bounds prevView, prevContent;
  bool hasPrev_ = false;
};

}  // namespace engine::ui
