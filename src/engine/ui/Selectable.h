#pragma once
// Base of the widgets that react to touches: the interactable flag (its own
// and the canvas groups' above) and the look of the normal, pressed and
// disabled states on its target graphic. Pressed shows while the pointer
// that went down on it is still over it.
//
// The look is applied when it changes, not polled: at once for its own flag,
// the pointer and being enabled; at the next Update for what marks it (a
// canvas group above that changes, comes or goes, a move to another parent,
// MarkLookChanged), and at its first Update, after the fields were set.

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Sprite.h"
#include "engine/ui/PointerTarget.h"

namespace engine::ui {

class Graphic;

class Selectable : public Component, public PointerTarget {
 public:
  enum class Transition { kNone, kColorTint, kSpriteSwap };
  enum class State { kNormal, kPressed, kDisabled };
  struct ColorBlock {
    Color normal = {1, 1, 1, 1};
    Color pressed = {0.78f, 0.78f, 0.78f, 1};
    Color disabled = {0.78f, 0.78f, 0.78f, 0.5f};
  };

  Transition transition = Transition::kColorTint;
  ColorBlock colors;
  // Sprite swap: pictures for the pressed and disabled states (empty: keep the sprite).
  Sprite pressedSprite, disabledSprite;
  // Shows the state; the graphic on the same object unless set.
  Ref<Graphic> targetGraphic;

  bool interactable() const { return interactable_; }
  // A new value shows at once; the same value does nothing.
  void SetInteractable(bool on);
  // The look is applied again at the next Update: after the look's fields
  // (transition, colors, sprites, targetGraphic) change once it has run.
  void MarkLookChanged() { lookChanged_ = true; }
  // The own flag and every canvas group above, up to one that ignores its parents.
  bool IsInteractable() const;
  State currentState() const;

  bool HandlesPointer() const override { return true; }
  PointerEventMask HandledPointerEvents() const override;
  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;
  void OnPointerEnter(const PointerEvent&) override;
  void OnPointerExit(const PointerEvent&) override;

 protected:
  void Awake() override;
  void OnEnable() override { ApplyState(); }
  void OnDisable() override;
  void OnTransformParentChanged() override { MarkLookChanged(); }
  // Applies the look when something marked it.
  void Update() override;
  // Shows the current state on the target graphic (a toggle adds its mark).
  virtual void ApplyState();

 private:
  bool lookChanged_ = true;  // the first Update shows the fields as built
  bool interactable_ = true;
  bool pressed_ = false;
  bool inside_ = false;
};

}  // namespace engine::ui
