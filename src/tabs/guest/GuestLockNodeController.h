#pragma once
// A grumble told by another guest: its lock picture shows that guest once met.

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Sprite.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace Vesk::Scene::Guest {

class GuestLockNodeController : public engine::Component {
 public:
  engine::ui::Text* title = nullptr;

  void SetTitle(const std::string& s);
  // The node's own image, at the picture's size.
  void SetBackground(const engine::Sprite& s);
  void SetInteractable(bool b);
  void AddOnClickListener(std::function<void()> action);

 private:
  // Looked up on first use: the controller is set up before its first frame.
  engine::ui::Button* button();
  engine::ui::Button* _button = nullptr;
};

}  // namespace Vesk::Scene::Guest
