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
  Close().Begin([self = engine::Ref<UIController>(this)] {
    if (auto* s = self.get()) s->OnCompleteHandler();
  });
}

void UIController::OnCompleteHandler() {
  Close().Complete(*this);
}

ScreenClose UIController::Close() {
  return {.child = tabCanvasChild, .slider = titleSlider, .hideContent = [this] {
            if (layer1) layer1->SetActive(false);
          }};
}

}  // namespace Vesk::Scene::Food
