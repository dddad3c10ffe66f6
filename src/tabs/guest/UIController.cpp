/*
 * Polls the back key and routes a press to exactly one close path, so one press never closes both
 * a view and the screen. Close only names the parts to hide.
 */
#include "tabs/guest/UIController.h"

#include "data/Utility.h"
#include "engine/Engine.h"
#include "platform/sound/SoundManager.h"
#include "screens/ending/UIController.h"
#include "tabs/guest/DetailViewController.h"
#include "tabs/guest/GuchiViewController.h"

namespace Vesk::Scene::Guest {

void UIController::Update() {
  // A replayed ending over the screen takes the key itself.
  if (engine::engine().GetSceneByName(Ending::UIController::SCENE_NAME)) return;
  if (!Vesk::Utility::IsDownBackKey()) return;
  // Tested before the detail view: with both active, only this one closes and the detail view
  // waits for the next press.
  if (_guchiView && _guchiView->activeSelf()) {
    if (auto* v = _guchiView->GetComponent<GuchiViewController>()) v->Close();
  } else if (_detailView && _detailView->activeSelf()) {
    if (auto* v = _detailView->GetComponent<DetailViewController>()) v->CloseDetailView();
  } else {
    onClickBackBtn();
  }
}

void UIController::onClickBackBtn() {
  SoundManager::Instance()->PlaySE(SoundManager::SE::Back);
  BeginClose();
}

ScreenClose UIController::Close() {
  return ScreenClose::Hiding(tabCanvasChild, titleSlider, background);
}

}  // namespace Vesk::Scene::Guest
