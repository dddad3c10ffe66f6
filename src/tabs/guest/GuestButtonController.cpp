/*
 * Dresses a catalogue button for a met guest: picture, gauge, badges and click. Parts that are not
 * set are skipped, and a button on which nothing is called stays locked as created.
 */
#include "tabs/guest/GuestButtonController.h"

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Vesk::Scene::Guest {

namespace {
// Picture and gauge are created hidden, so setting one must also activate it. The sprite is
// assigned before SetNativeSize, which takes the size from it.
void Show(engine::ui::Image* image, const engine::Sprite& s) {
  if (!image) return;
  image->object().SetActive(true);
  image->sprite = s;
  image->SetNativeSize();
}
}  // namespace

engine::ui::Button* GuestButtonController::button() {
  if (!_button) _button = object().GetComponent<engine::ui::Button>();
  return _button;
}

void GuestButtonController::SetInteractable(bool b) {
  if (auto* btn = button()) btn->SetInteractable(b);
}

void GuestButtonController::SetGuestImage(const engine::Sprite& s) {
  Show(guestImage, s);
}

void GuestButtonController::SetGaugeImage(const engine::Sprite& s) {
  Show(levelGauge, s);
}

void GuestButtonController::SetNewBadgeActive(bool b) {
  if (newBadge) newBadge->SetActive(b);
}

void GuestButtonController::SetCompleteActive(bool b) {
  if (completeBadge) completeBadge->SetActive(b);
}

void GuestButtonController::AddOnClickListener(std::function<void()> action) {
  if (auto* b = button()) b->onClick.AddListener(std::move(action));
}

}  // namespace Vesk::Scene::Guest
