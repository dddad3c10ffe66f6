/*
 * Shows a food's slot picture by activating its object, and clears the slot by dropping the sprite
 * before deactivating it.
 */
#include "tabs/purchase/FoodSlotController.h"

#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "tabs/purchase/Utility.h"

namespace Vesk::Scene::Purchase {

void FoodSlotController::Awake() {
  _image = object().GetComponent<engine::ui::Image>();
}

void FoodSlotController::SetOden(std::int32_t id) {
  object().SetActive(true);
  // Looked up here too, in case SetOden is called before Awake has run.
  if (!_image) _image = object().GetComponent<engine::ui::Image>();
  if (_image) _image->sprite = Utility::GetSlotSprite(id);
}

void FoodSlotController::UnsetOden() {
  if (!object().activeSelf()) return;
  if (_image) _image->sprite = {};
  object().SetActive(false);
}

}  // namespace Vesk::Scene::Purchase
