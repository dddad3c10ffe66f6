#pragma once
// A button: a click (press and release over it, without dragging away to a
// scroll view) calls the listeners in the order they were added.

#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable {
 public:
  Event<> onClick;

  PointerEventMask HandledPointerEvents() const override {
    return Selectable::HandledPointerEvents() | PointerEventType::kClick;
  }
  void OnPointerClick(const PointerEvent&) override {
    if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
  }
};

}  // namespace engine::ui
