#pragma once
// One guest in the catalogue grid. As created it is the locked, inert button;
// a met guest gets its picture, gauge and badges.

#include <functional>

#include "engine/Component.h"
#include "engine/Sprite.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace Vesk::Scene::Guest {

class GuestButtonController : public engine::Component {
 public:
  engine::ui::Image* guestImage = nullptr;
  engine::Object* newBadge = nullptr;
  engine::Object* completeBadge = nullptr;
  engine::ui::Image* levelGauge = nullptr;

  void SetInteractable(bool b);
  // Both activate the image and size it to the picture.
  void SetGuestImage(const engine::Sprite& s);
  void SetGaugeImage(const engine::Sprite& s);
  void SetNewBadgeActive(bool b);
  void SetCompleteActive(bool b);
  void AddOnClickListener(std::function<void()> action);

 private:
  // Looked up on first use: the controller is set up before its first frame.
  engine::ui::Button* button();
  engine::ui::Button* _button = nullptr;
};

}  // namespace Vesk::Scene::Guest
