#include "screens/splash/SplashUIControll.h"

#include "data/save/SaveManager.h"
#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "platform/sound/SoundManager.h"
#include "screens/ending/IntentBuilder.h"
#include "screens/ending/UIController.h"
#include "widgets/CanvasFader.h"

namespace Vesk::Scene::Splash {

namespace {
constexpr const char* kTitle = "Title";
}

void SplashUIControll::Start() {
  auto& eng = engine::engine();
  // The loop paces itself to the target; there is no display sync to switch off.
  eng.time().targetFrameRate = FRAME_RATE;
  const bool inited = SaveData::SaveManager::Instance()->IsSaveInited;
  _isInit = !inited;
  if (inited) {
    _async = eng.LoadSceneAsync(kTitle);
    _async->allowSceneActivation = false;
  }
  eng.timers().After(object(), SOUND_AT,
                     [] { SoundManager::Instance()->PlaySE(SoundManager::SE::Splash); });
  eng.timers().After(object(), LEAVE_AT, [ref = engine::Ref<SplashUIControll>(this)] {
    if (auto* s = ref.get()) s->Leave();
  });
}

void SplashUIControll::Leave() {
  CanvasFader::Begin(&object(), Fade::Out, FADE_TIME, TimeScale::Follow);
  if (!_isInit) {
    Finish();
    return;
  }
  if (_camera)
    if (auto* img = _camera->GetComponent<engine::ui::Image>()) img->color = {0, 0, 0, 1};
  Ending::UIController::ShowEnding(
      Ending::IntentBuilder()
          .SetOpening()
          .SetIsProloge(true)
          .SetFadeIn(true)
          .SetCallbackComplete([ref = engine::Ref<SplashUIControll>(this)] {
            if (auto* s = ref.get()) s->Finish();
          })
          .GetIntent());
  _async = engine::engine().LoadSceneAsync(kTitle);
  _async->allowSceneActivation = false;
}

void SplashUIControll::Finish() {
  // After the prologue the title replaces the splash and the presentation at
  // once; the load held meanwhile is left unactivated.
  if (_isInit)
    engine::engine().LoadScene(kTitle);
  else if (_async)
    _async->allowSceneActivation = true;
}

}  // namespace Vesk::Scene::Splash
