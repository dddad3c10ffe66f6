/*
 * Sets the title, picture and click of a row whose grumble belongs to another guest.
 */
#include "tabs/guest/GuestLockNodeController.h"

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Vesk::Scene::Guest {

engine::ui::Button* GuestLockNodeController::button() {
  // Kept after the first find; while no button is found, each call looks again.
  if (!_button) _button = object().GetComponent<engine::ui::Button>();
  return _button;
}

void GuestLockNodeController::SetTitle(const std::string& s) {
  if (title) title->text = s;
}

void GuestLockNodeController::SetBackground(const engine::Sprite& s) {
  // The picture sits on the node itself, not on a child, so it is looked up here instead of being
  // wired by the template.
  auto* image = object().GetComponent<engine::ui::Image>();
  if (!image) return;
  image->sprite = s;
  image->SetNativeSize();
}

void GuestLockNodeController::SetInteractable(bool b) {
  if (auto* btn = button()) btn->SetInteractable(b);
}

void GuestLockNodeController::AddOnClickListener(std::function<void()> action) {
  if (auto* b = button()) b->onClick.AddListener(std::move(action));
}

}  // namespace Vesk::Scene::Guest
