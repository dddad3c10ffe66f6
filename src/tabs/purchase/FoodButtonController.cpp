/*
 * Ties one grid button to a food id and passes a tap on through onClick with that id. Awake has to
 * run before SetOdenId, which otherwise stores the id but has no image or button to update.
 */
#include "tabs/purchase/FoodButtonController.h"

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tabs/purchase/Utility.h"

namespace Vesk::Scene::Purchase {

void FoodButtonController::Awake() {
  _button = object().GetComponent<engine::ui::Button>();
  _foodImage = object().GetComponent<engine::ui::Image>();
  if (_button)
    _button->onClick.AddListener([ref = engine::Ref<FoodButtonController>(this)] {
      // onClick is read at the tap, so a callback set long after Awake still works, and an empty
      // one is skipped.
      if (auto* b = ref.get(); b && b->onClick) b->onClick(b->_odenId);
    });
}

void FoodButtonController::SetOdenId(std::int32_t odenId) {
  _odenId = odenId;
  SetFoodUnselected();
  if (_button) _button->SetInteractable(true);
}

void FoodButtonController::Show(bool selected) {
  if (!_foodImage) return;
  _foodImage->sprite = Utility::GetButtonSprite(_odenId, selected);
  _foodImage->SetNativeSize();
}

void FoodButtonController::SetFoodSelected() {
  Show(true);
}

void FoodButtonController::SetFoodUnselected() {
  Show(false);
}

}  // namespace Vesk::Scene::Purchase
