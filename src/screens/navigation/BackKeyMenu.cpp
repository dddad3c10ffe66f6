/*
 * Wires the dialog's two buttons to their sounds, and No also to closing it.
 */
#include "screens/navigation/BackKeyMenu.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/sound/SoundManager.h"

void BackKeyMenu::Start() {
  engine::Log::Debug("Destroy");
  // The listeners hold a Ref, so a click that arrives after the dialog is gone does nothing.
  engine::Ref<BackKeyMenu> self(this);
  if (_yes)
    _yes->onClick.AddListener([self] {
      if (auto* m = self.get()) m->OnClickYes();
    });
  if (_no)
    _no->onClick.AddListener([self] {
      if (auto* m = self.get()) m->OnClickNo();
    });
}

// Adds the action to Yes without replacing earlier ones, so a second call would make one click run
// both.
void BackKeyMenu::SetBackKeyMenu(const std::string& text, std::function<void()> action) {
  if (_text) _text->text = text;
  if (_yes && action) _yes->onClick.AddListener(std::move(action));
}

const std::string& BackKeyMenu::text() const {
  static const std::string none;
  return _text ? _text->text : none;
}

void BackKeyMenu::OnClickYes() {
  SoundManager::Instance()->PlaySE(SoundManager::SE::Select);
}

void BackKeyMenu::OnClickNo() {
  SoundManager::Instance()->PlaySE(SoundManager::SE::Back);
  engine::Destroy(&object());
}
