#pragma once
// A slot picture of one food, for the screen's layout; the purchase flow
// does not drive it.

#include <cstdint>

#include "engine/Component.h"

namespace engine::ui {
class Image;
}

namespace Vesk::Scene::Purchase {

class FoodSlotController : public engine::Component {
 public:
  void SetOden(std::int32_t id);
  void UnsetOden();

 protected:
  void Awake() override;

 private:
  engine::ui::Image* _image = nullptr;
};

}  // namespace Vesk::Scene::Purchase
