/*
 * Builds the grid in Awake from the master foods and the save's released ids. Selection marks and
 * the click callback then go through buttonMatrix, so a locked food is passed over silently.
 * Before Awake the map is empty and selection calls mark nothing.
 */
#include "tabs/purchase/FoodsContainerController.h"

#include <algorithm>

#include "data/master/JsonManager.h"
#include "data/save/SaveManager.h"
#include "engine/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "tabs/purchase/FoodButtonController.h"
#include "widgets/ScrollRectSnap.h"

namespace Vesk::Scene::Purchase {

void FoodsContainerController::Awake() {
  _scroll = object().GetComponent<ScrollRectSnap>();
  _canvasGroup = object().GetComponent<engine::ui::CanvasGroup>();
  buttonMatrix.clear();
  const auto n = static_cast<std::int32_t>(Json::JsonManager::Instance()->Foods().size());
  // At least 1, because the limit is a divisor below.
  const std::int32_t limit = std::max(1, gridButtonLimit);
  // Rounds up to count a part-filled last page: 13 foods at 6 a page give (13 + 5) / 6 = 3.
  if (_scroll) _scroll->HorizontalPages = (n + limit - 1) / limit;
  const auto& released = SaveData::SaveManager::Instance()->ReleasedFoodIds;
  engine::Object* content = _scroll ? _scroll->content.get() : nullptr;
  engine::Object* page = nullptr;
  for (std::int32_t p = 0; p < n && content; ++p) {
    if (p % limit == 0) page = engine::Instantiate(foodsGridTemplate, content);
    engine::Object* b = page ? engine::Instantiate(foodButtonTemplate, page) : nullptr;
    auto* button = b ? b->GetComponent<FoodButtonController>() : nullptr;
    if (!button) continue;
    // An unreleased food keeps its place in the grid, but its button gets no id and no map entry.
    if (std::find(released.begin(), released.end(), p + 1) != released.end()) {
      button->SetOdenId(p + 1);
      buttonMatrix[p] = button;
    }
  }
}

void FoodsContainerController::SelectFoodAt(std::int32_t foodId) {
  if (auto it = buttonMatrix.find(foodId - 1); it != buttonMatrix.end())
    it->second->SetFoodSelected();
}

void FoodsContainerController::UnselectFoodAt(std::int32_t foodId) {
  if (auto it = buttonMatrix.find(foodId - 1); it != buttonMatrix.end())
    it->second->SetFoodUnselected();
}

void FoodsContainerController::SetInvisible(bool invisibility) {
  if (!_canvasGroup) return;
  _canvasGroup->interactable = !invisibility;
  // Alpha alone would leave unseen buttons open to taps.
  _canvasGroup->blocksRaycasts = !invisibility;
  _canvasGroup->alpha = invisibility ? 0.0f : 1.0f;
}

void FoodsContainerController::SetButtonsCallback(std::function<void(std::int32_t)> action) {
  StartRoutine(SetCallbacksAtEndOfFrame(std::move(action)));
}

engine::Routine FoodsContainerController::SetCallbacksAtEndOfFrame(
    std::function<void(std::int32_t)> action) {
  co_await engine::WaitForEndOfFrame{};
  // The action was taken by value, so it outlives the wait; buttons missing from the map at this
  // moment get no callback.
  for (auto& [key, button] : buttonMatrix) button->onClick = action;
}

}  // namespace Vesk::Scene::Purchase
