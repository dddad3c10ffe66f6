/*
 * Fills the parts of a grumble row and hooks up its click, skipping parts that are not set. A row
 * on which nothing is called stays as its template made it.
 */
#include "tabs/guest/GuchiNodeController.h"

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "widgets/DigitsContainerController.h"

namespace Vesk::Scene::Guest {

engine::ui::Button* GuchiNodeController::button() {
  if (!_button) _button = object().GetComponent<engine::ui::Button>();
  return _button;
}

void GuchiNodeController::SetCellBackground(const engine::Sprite& s) {
  if (!cellImage) return;
  cellImage->sprite = s;
  cellImage->SetNativeSize();
}

void GuchiNodeController::SetCountNumber(std::int32_t n) {
  if (countDigitsContainer) countDigitsContainer->SetNumber(n);
}

void GuchiNodeController::SetInteractable(bool b) {
  if (auto* btn = button()) btn->SetInteractable(b);
  // Counter and cell start hidden in the row template and nothing else in this class shows them,
  // so a caught row would have no picture or count without this call.
  if (counter) counter->SetActive(true);
  if (cellImage) cellImage->object().SetActive(true);
}

void GuchiNodeController::SetTitle(const std::string& s) {
  if (title) title->text = s;
}

void GuchiNodeController::SetNewBadgeActive(bool b) {
  if (newBadge) newBadge->SetActive(b);
}

void GuchiNodeController::AddOnClickListener(std::function<void()> action) {
  if (auto* b = button()) b->onClick.AddListener(std::move(action));
}

}  // namespace Vesk::Scene::Guest
