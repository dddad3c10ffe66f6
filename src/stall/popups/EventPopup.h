#pragma once
// What the event popups share: one at a time, each waiting at its gate
// (no other popup on screen, no guest scene running, and for some a second
// without catches), retrying every 0.2 s; closed by its button, the back key
// or, once the button is enabled, a touch anywhere on the popup.

#include <string>

#include "engine/Component.h"
#include "engine/ui/PointerTarget.h"

namespace engine::ui {
class Button;
}

class EventPopup : public engine::Component, public engine::ui::PointerTarget {
 public:
  EventPopup();

  // Template parts.
  engine::Object* _popupTitleObj = nullptr;
  engine::Object* _guestObj = nullptr;
  engine::Object* _nameObj = nullptr;
  engine::Object* _detailObj = nullptr;
  engine::Object* _closeButtonObj = nullptr;

  // Opens the popup now or retries in 0.2 s.
  void Show();
  void OnTouchedClose();
  void Remove();
  bool shown() const { return shown_; }

  // For the simulator's dumps.
  virtual const char* kind() const = 0;
  virtual int subjectId() const = 0;

  // A touch that reaches the popup itself (its backdrop or panel) closes it.
  bool HandlesPointer() const override { return true; }
  engine::ui::PointerEventMask HandledPointerEvents() const override {
    return static_cast<engine::ui::PointerEventMask>(engine::ui::PointerEventType::kClick);
  }
  void OnPointerClick(const engine::PointerEvent&) override;

 protected:
  void Awake() override;
  void Update() override;

  virtual bool& Flag() const = 0;
  virtual bool NeedsQuiet() const { return false; }
  // Opens only when no other popup waits or shows.
  virtual bool WaitsForOthers() const { return false; }
  // Counted in WaitingPopupCount from its request to its close.
  virtual bool Counted() const { return true; }
  virtual void Fill() = 0;
  static void SetText(engine::Object* o, const std::string& text);

 private:
  engine::ui::Button* closeButton() const;
  bool shown_ = false;
};
