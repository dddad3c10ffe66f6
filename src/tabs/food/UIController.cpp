/*
 * Leaves the catalogue by the back key or the title bar, both through onClickBackBtn; Close names
 * the parts that the closing sequence handles.
 */
#include "tabs/food/UIController.h"

#include "data/Utility.h"
#include "engine/Engine.h"
#include "platform/sound/SoundManager.h"

namespace Vesk::Scene::Food {

void UIController::Update() {
  if (Vesk::Utility::IsDownBackKey()) onClickBackBtn();
}

void UIController::onClickBackBtn() {
  SoundManager::Instance()->PlaySE(SoundManager::SE::Back);
  BeginClose();
}

ScreenClose UIController::Close() {
  return ScreenClose::Hiding(tabCanvasChild, titleSlider, layer1);
}

}  // namespace Vesk::Scene::Food
