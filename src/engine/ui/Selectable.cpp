/*
 * Derives one of three looks from the interactable flag, the canvas groups above and the pointer,
 * and writes it to a graphic. The handlers only record pressed_ and inside_ and then call
 * ApplyState, which works the state out afresh through currentState and IsInteractable, so no
 * stored state can go stale. Changes from elsewhere set lookChanged_ and wait for Update.
 */
#include "engine/ui/Selectable.h"

#include "engine/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine::ui {

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = object().GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool on) {
  if (interactable_ == on) return;
  interactable_ = on;
  ApplyState();
}

bool Selectable::IsInteractable() const {
  if (!interactable_) return false;
  for (const Object* o = &object(); o; o = o->parent()) {
    bool stop = false;
    for (const auto& c : o->components()) {
      auto* g = dynamic_cast<const CanvasGroup*>(c.get());
      if (!g || g->destroyed() || !g->enabled()) continue;
      if (!g->interactable) return false;
      stop = stop || g->ignoreParentGroups;
    }
    // Tested only after all groups on this object were read: a blocking group beside one that
    // ignores its parents still blocks, whatever their order.
    if (stop) break;
  }
  return true;
}

Selectable::State Selectable::currentState() const {
  if (!IsInteractable()) return State::kDisabled;
  // Sliding off shows normal but keeps pressed_, so sliding back before release shows pressed
  // again.
  return pressed_ && inside_ ? State::kPressed : State::kNormal;
}

PointerEventMask Selectable::HandledPointerEvents() const {
  return PointerEventType::kDown | PointerEventType::kUp | PointerEventType::kEnter |
         PointerEventType::kExit;
}

void Selectable::OnPointerDown(const PointerEvent&) {
  // Sets inside_ as well, so the press shows even when no enter event came first.
  if (IsInteractable()) pressed_ = inside_ = true;
  ApplyState();
}
void Selectable::OnPointerUp(const PointerEvent&) {
  pressed_ = false;
  ApplyState();
}
void Selectable::OnPointerEnter(const PointerEvent&) {
  inside_ = true;
  ApplyState();
}
void Selectable::OnPointerExit(const PointerEvent&) {
  inside_ = false;
  ApplyState();
}

void Selectable::OnDisable() {
  // Forgets a press in progress, or enabling the widget again would show it as still held.
  pressed_ = inside_ = false;
  ApplyState();
}

void Selectable::Update() {
  if (!lookChanged_) return;
  // Cleared before applying, so a mark set during ApplyState survives to the next Update.
  lookChanged_ = false;
  ApplyState();
}

void Selectable::ApplyState() {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  const State s = isActiveAndEnabled() ? currentState() : State::kNormal;
  switch (transition) {
    case Transition::kNone:
      break;
    case Transition::kColorTint:
      g->stateColor = s == State::kPressed    ? colors.pressed
                      : s == State::kDisabled ? colors.disabled
                                              : colors.normal;
      break;
    case Transition::kSpriteSwap:
      if (auto* img = dynamic_cast<Image*>(g)) {
        const Sprite* swap = s == State::kPressed    ? &pressedSprite
                             : s == State::kDisabled ? &disabledSprite
                                                     : nullptr;
        // The normal state and an unset sprite both clear the override, so no earlier swap stays
        // behind.
        if (swap && (!swap->empty() || !swap->path.empty()))
          img->overrideSprite = *swap;
        else
          img->overrideSprite.reset();
      }
      break;
  }
}

}  // namespace engine::ui
