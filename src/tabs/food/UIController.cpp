#include "tabs/food/UIController.h"

#include "data/Utility.h"
#include "engine/Engine.h"
#include "platform/sound/SoundManager.h"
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
  if (auto* s = SoundManager::Instance()) s->PlaySE(SoundManager::SE::Back);
  if (tabCanvasChild) tabCanvasChild->OnFadeout();
  if (layer1) layer1->SetActive(false);
  if (!titleSlider) return OnCompleteHandler();
  titleSlider->OnSlideOut.AddListener([self = engine::Ref<UIController>(this)] {
    if (auto* s = self.get()) s->OnCompleteHandler();
  });
  titleSlider->SlideOut();
}

void UIController::OnCompleteHandler() {
  if (tabCanvasChild) tabCanvasChild->NotifyInactive();
  engine::Destroy(&object());
  if (auto* ads = GoogleAdsMob::Instance()) ads->ShowInterstitial();
}

}  // namespace Vesk::Scene::Food
