#pragma once
// One food button of the purchase grid; inert until it is given a food.

#include <cstdint>
#include <functional>

#include "engine/Component.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace Vesk::Scene::Purchase {

class FoodButtonController : public engine::Component {
 public:
  std::function<void(std::int32_t)> onClick;  // called with the food id

  // Shows the food unselected and makes the button answer.
  void SetOdenId(std::int32_t odenId);
  void SetFoodSelected();
  void SetFoodUnselected();
  std::int32_t odenId() const { return _odenId; }
  engine::ui::Button* button() const { return _button; }

 protected:
  void Awake() override;

 private:
  void Show(bool selected);

  engine::ui::Button* _button = nullptr;
  engine::ui::Image* _foodImage = nullptr;
  std::int32_t _odenId = 0;
};

}  // namespace Vesk::Scene::Purchase
