/*
 * Makes one page per released food at start, then checks each frame which page the ScrollRectSnap
 * stands on. The arrows and the page sound follow that index, so a swipe and a button press are
 * treated alike. Without a ScrollRectSnap on the same object everything here does nothing.
 */
#include "tabs/food/FoodContainerController.h"

#include "data/master/JsonManager.h"
#include "data/save/SaveManager.h"
#include "engine/Engine.h"
#include "platform/sound/SoundManager.h"
#include "tabs/food/OdenFrameController.h"
#include "tabs/food/Utility.h"
#include "widgets/ScrollRectSnap.h"

namespace Vesk::Scene::Food {

void FoodContainerController::Start() {
  _snap = object().GetComponent<ScrollRectSnap>();
  if (!_snap) return;
  const auto& released = SaveData::SaveManager::Instance()->ReleasedFoodIds;
  const auto& foods = Json::JsonManager::Instance()->Foods();
  for (std::int32_t id : released) {
    engine::Object* page = engine::Instantiate(odenFrameTemplate, _snap->content.get());
    auto* frame = page ? page->GetComponent<OdenFrameController>() : nullptr;
    if (!frame) continue;
    frame->SetOdenSprite(Utility::GetOdenSprite(id));
    const auto& food = foods.at(id);
    frame->SetTitle(food.name);
    frame->SetDetail(food.detail);
  }
  _snap->HorizontalPages = static_cast<int>(released.size());
  // Taken after the pages exist, so the first ShowOrHideArrows finds no change and plays no sound.
  _currentIndex = _snap->GetCurrentHorizontalIndex();
}

void FoodContainerController::ShowOrHideArrows() {
  if (!_snap) return;
  const int index = _snap->GetCurrentHorizontalIndex();
  if (index != _currentIndex) {
    SoundManager::Instance()->PlaySE(SoundManager::SE::Page);
    _currentIndex = index;
  }
  if (previousButton) previousButton->SetActive(index > 0);
  // With three pages the next arrow is hidden at index 2, as 3 < 3 fails; with no pages both are
  // hidden at index 0.
  if (nextButton) nextButton->SetActive(index + 1 < _snap->HorizontalPages);
}

void FoodContainerController::ScrollToNextPage() {
  if (_snap) _snap->SnapHorizontalTo(_snap->GetCurrentHorizontalIndex() + 1);
}

void FoodContainerController::ScrollToPreviousPage() {
  if (_snap) _snap->SnapHorizontalTo(_snap->GetCurrentHorizontalIndex() - 1);
}

}  // namespace Vesk::Scene::Food
