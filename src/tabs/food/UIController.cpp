#include "tabs/food/UIController.h"

#include "data/Utility.h"
#include "engine/Engine.h"
#include "platform/sound/SoundManager.h"
#include "screens/navigation/ScreenClose.h"
#include "screens/navigation/TabCanvasChild.h"
#include "services/ads/GoogleAdsMob.h"
#include "widgets/TitlebarSlider.h"

namespace Vesk::Scene::Food {

void UIController::Start() {
  tabCanvasChild = object().GetComponent<TabCanvasChild>();
  if (titleSlider) titleSlider->SlideIn();
}

void UIController::Update() {
  if (Vesk::Utility::IsDownBackKey()) onClickBackBtn();
}

void UIController::onClickBackBtn() {
  SoundManager::Instance()->PlaySE(SoundManager::SE::Back);
  Close().BeginFor(*this);
}

void UIController::OnCompleteHandler() {
  Close().Complete(*this);
}

ScreenClose UIController::Close() {
  return ScreenClose::Hiding(tabCanvasChild, titleSlider, layer1);
}

}  // namespace Vesk::Scene::Food
