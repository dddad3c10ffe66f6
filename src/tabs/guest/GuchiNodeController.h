#pragma once
// One grumble in a list. As created it is the blank, inert grumble; a caught
// one shows its cell, catch count, title and new badge.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Sprite.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
namespace Vesk {
class DigitsContainerController;
}

namespace Vesk::Scene::Guest {

class GuchiNodeController : public engine::Component {
 public:
  engine::Object* counter = nullptr;
  DigitsContainerController* countDigitsContainer = nullptr;
  engine::ui::Image* cellImage = nullptr;
  engine::ui::Text* title = nullptr;
  engine::Object* newBadge = nullptr;

  // The picture at its own size.
  void SetCellBackground(const engine::Sprite& s);
  void SetCountNumber(std::int32_t n);
  // Also shows the counter and the cell, whatever b is.
  void SetInteractable(bool b);
  void SetTitle(const std::string& s);
  void SetNewBadgeActive(bool b);
  void AddOnClickListener(std::function<void()> action);

 private:
  // Looked up on first use: the controller is set up before its first frame.
  engine::ui::Button* button();
  engine::ui::Button* _button = nullptr;
};

}  // namespace Vesk::Scene::Guest
