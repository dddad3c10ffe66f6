#pragma once
// One page of the food catalogue: the food's picture, name and description.

#include <string>

#include "engine/Component.h"
#include "engine/Sprite.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace Vesk::Scene::Food {

class OdenFrameController : public engine::Component {
 public:
  engine::ui::Image* odenImage = nullptr;
  engine::ui::Text* titleText = nullptr;
  engine::ui::Text* detailText = nullptr;

  // Also sizes the image to the picture.
  void SetOdenSprite(const engine::Sprite& s);
  void SetTitle(const std::string& text);
  void SetDetail(const std::string& text);
};

}  // namespace Vesk::Scene::Food
