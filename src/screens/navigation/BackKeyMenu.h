#pragma once
// The yes/no dialog of the back key. Its owner sets the question and the
// Yes action right after creating it, before its first frame, so the action
// runs before the Select sound. Yes does not close the dialog (the action's
// scene change does); No plays Back and destroys it.

#include <functional>
#include <string>

#include "engine/Component.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class BackKeyMenu : public engine::Component {
 public:
  engine::ui::Text* _text = nullptr;
  engine::ui::Button* _yes = nullptr;
  engine::ui::Button* _no = nullptr;

  void SetBackKeyMenu(const std::string& text, std::function<void()> action);
  void OnClickYes();
  void OnClickNo();
  const std::string& text() const;

 protected:
  void Start() override;
};
