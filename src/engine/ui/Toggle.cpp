/*
 * Flips a flag on click and shows it through the mark's stateAlpha, apart from the look Selectable
 * gives its target graphic.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace engine::ui {

void Toggle::SetIsOn(bool on) {
  if (isOn_ == on) return;
  // Stored and drawn before listeners run, so they read the new value.
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ApplyMark();
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::ApplyState() {
  Selectable::ApplyState();
  ApplyMark();
}

void Toggle::ApplyMark() {
  if (Graphic* g = graphic.get()) g->stateAlpha = isOn_ ? 1.0f : 0.0f;
}

}  // namespace engine::ui
