#pragma once
// Base of the widgets that react to touches: the interactable flag (its own
// and the canvas groups' above) and the look of the normal, pressed and
// disabled states on its target graphic. Pressed shows while the pointer
// that went down on it is still over it.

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
  void SetInteractable(bool on);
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
  // Canvas groups do not announce changes: the look is checked each frame.
  void Update() override { ApplyState(); }
  void ApplyState();

 private:
  bool interactable_ = true;
  bool pressed_ = false;
  bool inside_ = false;
};

}  // namespace engine::ui
