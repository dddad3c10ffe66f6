#pragma once
// The paged grid of the purchase screen: every food in id order,
// gridButtonLimit to a page; only released foods' buttons answer.
// Food ids run 1..N with N the number of foods: each id comes from its position.

#include <cstdint>
#include <functional>
#include <map>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Scene.h"

namespace engine::ui {
class CanvasGroup;
}
class ScrollRectSnap;

namespace Vesk::Scene::Purchase {

class FoodButtonController;

class FoodsContainerController : public engine::Component {
 public:
  engine::Template foodsGridTemplate;
  std::int32_t gridButtonLimit = 6;
  engine::Template foodButtonTemplate;
  // Buttons of released foods, keyed by food id - 1.
  std::map<std::int32_t, FoodButtonController*> buttonMatrix;

  void SelectFoodAt(std::int32_t foodId);
  void UnselectFoodAt(std::int32_t foodId);
  void SetInvisible(bool invisibility);
  // From the end of this frame on, every button calls action with its food id.
  void SetButtonsCallback(std::function<void(std::int32_t)> action);
  ScrollRectSnap* scroll() const { return _scroll; }

 protected:
  void Awake() override;

 private:
  engine::Routine SetCallbacksAtEndOfFrame(std::function<void(std::int32_t)> action);

  ScrollRectSnap* _scroll = nullptr;
  engine::ui::CanvasGroup* _canvasGroup = nullptr;
};

}  // namespace Vesk::Scene::Purchase
