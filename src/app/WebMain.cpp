#include "app/WebMain.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "data/save/SaveManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/PreferenceStore.h"
#include "engine/render/Renderer.h"
#include "platform/PlatformServices.h"
#include "services/save/SaveTransfer.h"
#include "stall/Balloon.h"
#include "stall/GameManager.h"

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
  Vesk::SaveTransfer::pageFiles = true;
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

namespace {

void Collect(engine::Object& o, std::string_view name, std::vector<engine::Object*>& out) {
  if (o.destroyed() || !o.activeInHierarchy()) return;
  if (o.name() == name) out.push_back(&o);
  for (const auto& c : o.children()) Collect(*c, name, out);
}

}  // namespace

// Where a finger touches each active object of that name (the middle of its
// rectangle), as fractions of the canvas, in the scenes' order; a balloon
// also says whether it is caught. JSON.
extern "C" EMSCRIPTEN_KEEPALIVE const char* yatai_web_objects(const char* name) {
  static std::string text;
  nlohmann::json out = nlohmann::json::array();
  auto* renderer = engine::render::Renderer::CurrentOrNull();
  if (app::gEngine && renderer) {
    std::vector<engine::Object*> found;
    for (int i = 0; i < app::gEngine->sceneCount(); ++i)
      for (const auto& r : app::gEngine->GetSceneAt(i)->roots()) Collect(*r, name, found);
    for (const auto& r : app::gEngine->persistentScene().roots()) Collect(*r, name, found);
    const auto& m = renderer->mapping();
    for (engine::Object* o : found) {
      const engine::Transform& t = o->transform();
      const engine::Vec2 mid =
          t.LocalToWorld().Apply({t.Left() + 0.5f * t.size.x, t.Bottom() + 0.5f * t.size.y});
      const engine::Vec2 px = m.ToPixels(mid);
      nlohmann::json item = {{"x", px.x / static_cast<float>(m.pixelWidth)},
                             {"y", px.y / static_cast<float>(m.pixelHeight)}};
      if (auto* b = o->GetComponent<Balloon>()) item["caught"] = b->caught();
      out.push_back(item);
    }
  }
  text = out.dump();
  return text.c_str();
}

// The stall as the game holds it now (saved or not): money and the pot. JSON.
extern "C" EMSCRIPTEN_KEEPALIVE const char* yatai_web_stall() {
  static std::string text;
  nlohmann::json out = nlohmann::json::object();
  if (auto* s = Vesk::SaveData::SaveManager::Instance())
    out = {
        {"money", s->Money}, {"pot", s->ServedFoodIds}, {"potTime", s->ServedFoodsAvailableTime}};
  text = out.dump();
  return text.c_str();
}

// The stall's clock runs this many times faster, as the debug time-scale
// button makes it (the tests' guests come and go in seconds).
extern "C" EMSCRIPTEN_KEEPALIVE void yatai_web_stall_speed(float speed) {
  GameManager::DebugSpeed = speed;
}
