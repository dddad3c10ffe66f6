#pragma once
// What the four event popups share: one at a time, each waiting at its gate
// (no other popup on screen, no guest scene running, and for some a second
// without catches), retrying every 0.2 s; closed by its button or the back key.

#include <string>

#include "engine/Component.h"

namespace engine::ui {
class Button;
}

class EventPopup : public engine::Component {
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

 protected:
  void Awake() override;
  void Update() override;

  virtual bool& Flag() const = 0;
  virtual bool NeedsQuiet() const { return false; }
  virtual void Fill() = 0;
  static void SetText(engine::Object* o, const std::string& text);

 private:
  engine::ui::Button* closeButton() const;
  bool shown_ = false;
};
