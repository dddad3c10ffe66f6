#include "app/WebMain.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "platform/PlatformServices.h"

namespace app {
namespace {

engine::Engine* gEngine = nullptr;
platform::PlatformServices* gServices = nullptr;
std::function<void()> gOpenAudio;

// The save file lives in memory until the browser's storage has it: each
// save is copied there at once (the page may be closed any time after).
// (JavaScript: not formatted as C++)
// clang-format off
EM_JS(void, yatai_flush_storage, (), {
  if (typeof FS === "undefined" || !FS.syncfs) return;
  FS.syncfs(
      false, (err) => {
        if (err)
          console.error("yatai: the save did not reach the browser's storage", err);
        else if (Module.onSaveFlushed)
          Module.onSaveFlushed();
      });
});
// A touch's start, and Escape, do not count as the player's activation:
// the listeners stay until an event that does.
EM_JS(void, yatai_audio_on_first_gesture, (), {
  const events = [ "pointerup", "touchend", "mousedown", "keydown", "click" ];
  const start = () => {
    if (navigator.userActivation && !navigator.userActivation.isActive) return;
    events.forEach((e) => window.removeEventListener(e, start, true));
    Module.ccall("yatai_web_audio_start", null, [], []);
  };
  events.forEach((e) => window.addEventListener(e, start, true));
});
// clang-format on

// Hidden: the tab is gone to the background (a pause save now; the
// animation frames stop until it is back). Visible: the resume, which
// replays the time away.
EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  if (!gServices) return EM_FALSE;
  gServices->OnAppEvent(e->hidden ? platform::AppEvent::kMinimized : platform::AppEvent::kRestored);
  return EM_FALSE;
}

}  // namespace

void StartWebSession(engine::Engine& engine, platform::PlatformServices& services,
                     std::function<void()> openAudio) {
  gEngine = &engine;
  gServices = &services;
  gOpenAudio = std::move(openAudio);
  yatai_audio_on_first_gesture();
  platform::PlatformServices::canScheduleNotifications = false;
  engine::PreferenceStore::afterSave = [] { yatai_flush_storage(); };
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
  EM_ASM({
    if (Module.onGameStarted) Module.onGameStarted();
  });
}

}  // namespace app

// What the page's tests read: the loaded scenes, comma-separated.
extern "C" EMSCRIPTEN_KEEPALIVE const char* yatai_web_scenes() {
  static std::string text;
  text.clear();
  if (!app::gEngine) return "";
  for (int i = 0; i < app::gEngine->sceneCount(); ++i) {
    if (!text.empty()) text += ",";
    text += app::gEngine->GetSceneAt(i)->name();
  }
  return text.c_str();
}

// A key of the preference store as text, empty when it is not there.
extern "C" EMSCRIPTEN_KEEPALIVE const char* yatai_web_pref(const char* key) {
  static std::string text;
  text.clear();
  if (!app::gEngine || !app::gEngine->hasPrefs()) return "";
  if (auto v = app::gEngine->prefs().Get(key))
    std::visit(
        [](const auto& x) {
          if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::string>)
            text = x;
          else
            text = std::to_string(x);
        },
        *v);
  return text.c_str();
}

// 1 when an active object of that name is in a loaded scene.
extern "C" EMSCRIPTEN_KEEPALIVE int yatai_web_has_object(const char* name) {
  return app::gEngine && app::gEngine->Find(name) ? 1 : 0;
}

// The page's history entry was popped (the browser's or the phone's back).
extern "C" EMSCRIPTEN_KEEPALIVE void yatai_web_back() {
  if (app::gEngine) app::gEngine->input().PressBackKey();
}

// The first touch, click or key the page may start sound from.
extern "C" EMSCRIPTEN_KEEPALIVE void yatai_web_audio_start() {
  if (auto open = std::exchange(app::gOpenAudio, {})) open();
}
