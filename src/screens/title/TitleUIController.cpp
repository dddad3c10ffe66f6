/*
 * Runs the title scene. Start begins loading the ad scene and the main scene, both held back from
 * activation, and sets off two timed chains: one releases the ad scene and shows the start button,
 * the other fades the picture in and then lets BlinkIn and BlinkOut call each other in turn.
 * OnClickTitle releases the main scene. The delayed callbacks hold a Ref and check it, as the
 * controller may be gone when they run.
 */
#include "screens/title/TitleUIController.h"

#include "data/Utility.h"
#include "data/master/JsonManager.h"
#include "debug/DebugMode.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/PlatformServices.h"
#include "platform/sound/SoundManager.h"
#include "screens/navigation/BackKeyMenu.h"
#include "screens/title/MoveTaskToBack.h"
#include "widgets/CanvasFader.h"

namespace Vesk::Scene::Title {

namespace {
constexpr const char* kMain = "Main";
constexpr const char* kHouseAd = "HouseAd";
constexpr const char* kDebug = "Debug";

void PlaySelect() {
  SoundManager::Instance()->PlaySE(SoundManager::SE::Select);
}
}  // namespace

void TitleUIController::Awake() {
  if (_debugButton) _debugButton->SetActive(Vesk::Debug::DebugMode::IsEnabled());
  // Hidden until the timer in Start shows it, by which time the main scene's load exists for
  // OnClickTitle to release.
  if (_mainButton) _mainButton->SetActive(false);
}

void TitleUIController::Start() {
  auto& eng = engine::engine();
  SoundManager::Instance()->PlayBGM(SoundManager::BGM::Main);
  // Loaded additively, so it joins the title instead of replacing it as the main scene will.
  _houseAdAsync = eng.LoadSceneAsync(kHouseAd, engine::LoadSceneMode::kAdditive);
  _houseAdAsync->allowSceneActivation = false;
  StartFade();
  _mainAsync = eng.LoadSceneAsync(kMain);
  _mainAsync->allowSceneActivation = false;
  eng.timers().After(object(), MAIN_BUTTON_DELAY, [ref = engine::Ref<TitleUIController>(this)] {
    auto* t = ref.get();
    if (!t) return;
    // Release of the ad scene and the start button share one step, 0.03 s after start.
    t->_houseAdAsync->allowSceneActivation = true;
    if (t->_mainButton) t->_mainButton->SetActive(true);
  });
}

void TitleUIController::StartFade() {
  engine::Ref<TitleUIController> ref(this);
  engine::engine().timers().After(object(), UIELEMENT_PREWAIT, [ref] {
    auto* t = ref.get();
    if (!t || !t->overlayBackground) return;
    // The blinking hangs on the end of this fade, so the prompt first appears about 0.5 + 3 = 3.5
    // s after start. Without an overlay it never begins.
    CanvasFader::Begin(t->overlayBackground, Fade::In, LOGO_TRANSITION, TimeScale::Ignore, [ref] {
      if (auto* t = ref.get()) t->BlinkIn();
    });
  });
}

// One blink is 4 s: fade in, 3 s shown, fade out; each fade has its 0.5 s.
void TitleUIController::BlinkIn() {
  if (!touchToStart) return;
  CanvasFader::Begin(touchToStart, Fade::In, TOUCHTOSTART_TRANSITION, TimeScale::Ignore);
  // The timer runs from the start of the fade-in, so the fade's own time is added: 0.5 + 3 = 3.5
  // s.
  engine::engine().timers().After(object(), TOUCHTOSTART_TRANSITION + TOUCHTOSTART_INTERVAL,
                                  [ref = engine::Ref<TitleUIController>(this)] {
                                    if (auto* t = ref.get()) t->BlinkOut();
                                  });
}

void TitleUIController::BlinkOut() {
  // No null check is needed here, because BlinkIn, the sole way in, has already made it.
  CanvasFader::Begin(touchToStart, Fade::Out, TOUCHTOSTART_TRANSITION, TimeScale::Ignore);
  engine::engine().timers().After(object(), TOUCHTOSTART_TRANSITION,
                                  [ref = engine::Ref<TitleUIController>(this)] {
                                    if (auto* t = ref.get()) t->BlinkIn();
                                  });
}

void TitleUIController::Update() {
  if (!Utility::IsDownBackKey()) return;
  // The back key toggles the menu: a second press closes it and returns before a new one is made.
  // A menu that is already destroyed counts as closed, so the press opens another.
  if (engine::Object* open = _backKeyMenu.get(); open && !open->destroyed()) {
    engine::Destroy(open);
    _backKeyMenu = {};
    return;
  }
  if (!_backKeyMenuTemplate) return;
  engine::Object* o = engine::Instantiate(_backKeyMenuTemplate, &object());
  _backKeyMenu = engine::Ref<engine::Object>(o);
  const auto* text = Json::JsonManager::Instance()->System().Find("EXIT_TITLE_TEXT");
  // The template must carry a BackKeyMenu, as the result is used unchecked. A missing text gives
  // an empty message.
  o->GetComponent<BackKeyMenu>()->SetBackKeyMenu(text ? *text : "",
                                                 [ref = engine::Ref<TitleUIController>(this)] {
                                                   auto* t = ref.get();
                                                   if (!t) return;
                                                   // The menu is closed before the app goes to the
                                                   // background, so it isn't still open when the player
                                                   // returns.
                                                   if (engine::Object* m = t->_backKeyMenu.get())
                                                     engine::Destroy(m);
                                                   t->_backKeyMenu = {};
                                                   MoveTaskToBack();
                                                 });
}

void TitleUIController::OnClickTitle() {
  // Activation already allowed means an earlier click was taken, so further clicks neither play
  // the sound nor do anything else.
  if (!_mainAsync || _mainAsync->allowSceneActivation) return;
  PlaySelect();
  _mainAsync->allowSceneActivation = true;
}

void TitleUIController::OnClickOfficialAd() {
  const auto* url = Json::JsonManager::Instance()->Ids().Find("TOLVA_STORE_URL_ANDROID");
  auto* p = platform::PlatformServices::CurrentOrNull();
  // A missing address, missing platform services and a refused link all end in the same log entry,
  // and the title carries on.
  if (!url || !p || !p->OpenLink(*url)) engine::Log::Error("cannot open the maker's store page");
}

void TitleUIController::OnClickDebug() {
  PlaySelect();
  auto& eng = engine::engine();
  // The scene is looked up first, so a build without it logs an error and stays on the title.
  if (eng.HasScene(kDebug))
    eng.LoadScene(kDebug);
  else
    engine::Log::Error("there is no scene named {}", kDebug);
}

}  // namespace Vesk::Scene::Title
