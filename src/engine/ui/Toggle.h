#pragma once
// An on/off switch. A click flips it; the mark graphic shows while on.

#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Toggle : public Selectable {
 public:
  Ref<Graphic> graphic;  // the mark
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Calls the listeners when the value changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  PointerEventMask HandledPointerEvents() const override {
    return Selectable::HandledPointerEvents() | PointerEventType::kClick;
  }
  void OnPointerClick(const PointerEvent&) override;

 protected:
  // The state's look and the mark.
  void ApplyState() override;

 private:
  void ApplyMark();
  bool isOn_ = false;
};

}  // namespace engine::ui
