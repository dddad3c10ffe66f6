#pragma once
// The grumble view: a caught grumble's title and detail beside its guest.

#include <string>

#include "engine/Component.h"
#include "engine/Sprite.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace Vesk::Scene::Guest {

class GuchiViewController : public engine::Component {
 public:
  engine::ui::Image* charaTilt = nullptr;
  engine::ui::Text* title = nullptr;
  engine::ui::Text* detail = nullptr;

  // The picture at its own size.
  void SetCharacterTilt(const engine::Sprite& s);
  void SetTitle(const std::string& s);
  void SetDetail(const std::string& s);
  // Plays Back, clears the picture and hides the view.
  void Close();
};

}  // namespace Vesk::Scene::Guest
