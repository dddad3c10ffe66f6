#pragma once
// The engine: scenes, objects, the frame loop and the services the game
// reads (time, randomness, wall clock, input, resources, preferences).
// One engine is current at a time; game code reaches it through Current().

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/FrameHookHandle.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/PreferenceStore.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Scheduled.h"
#include "engine/Subject.h"
#include "engine/Time.h"
#include "engine/Timers.h"
#include "engine/Tween.h"
#include "engine/WallClock.h"

namespace engine {

struct EngineConfig {
  std::filesystem::path assetRoot;
  std::string locale;
  // Opens the preference store there when set.
  std::optional<std::filesystem::path> dataDir;
  std::uint64_t seed = 0x5eed;
  std::unique_ptr<WallClock> clock;  // default: the system's
  // Pictures found by earlier engines on the same assets; default: none.
  std::shared_ptr<ImageShelf> images;
};

class Engine {
 public:
  // Hooks run every frame: early after input (UI routing), late after the
  // updates and timers (physics), draw after the late hooks and before the
  // end-of-frame routines (which may then read the drawn frame).
  enum class Phase { kEarly, kLate, kDraw };

  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* CurrentOrNull();

  Time& time() { return time_; }
  Random& random() { return random_; }
  WallClock& clock() { return *clock_; }
  void SetClock(std::unique_ptr<WallClock> clock) { clock_ = std::move(clock); }
  Input& input() { return input_; }
  Resources& resources() { return resources_; }
  bool hasPrefs() const { return prefs_ != nullptr; }
  PreferenceStore& prefs();
  TweenRunner& tweens() { return tweens_; }
  TimerRunner& timers() { return timers_; }
  RoutineRunner& routines() { return routines_; }

  // Scenes. Loads and unloads happen at the end of the current frame.
  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(std::string_view name) const;
  void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::kSingle);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                 LoadSceneMode mode = LoadSceneMode::kSingle);
  void UnloadScene(const std::string& name);
  // Loads at once: the first scene, before the first frame.
  void LoadSceneNow(const std::string& name, LoadSceneMode mode = LoadSceneMode::kSingle);
  int sceneCount() const { return static_cast<int>(scenes_.size()); }
  Scene* GetSceneByName(std::string_view name) const;
  // The loaded scenes in load order (the persistent scene is not counted).
  Scene* GetSceneAt(int index) const {
    return index >= 0 && index < sceneCount() ? scenes_[static_cast<size_t>(index)].get() : nullptr;
  }
  Scene* activeScene() const { return active_; }
  Scene& persistentScene() { return *persistent_; }

  // Objects.
  Object* Instantiate(const Template& tpl, Object* parent = nullptr,
                      bool worldPositionStays = false);
  void Destroy(Object* object);
  void Destroy(Component* component);
  void DontDestroyOnLoad(Object* object);
  // The first live, active object of that name among the loaded scenes.
  Object* Find(std::string_view name) const;
  // The first live component of type T on an active object.
  template <class T>
  T* FindFirst() const {
    for (Component* c :
         OfType(typeid(T), [](Component* c) { return ComponentAs<T>(c) != nullptr; }))
      if (!c->destroyed() && c->object().activeInHierarchy() && !c->object().destroyed())
        return dynamic_cast<T*>(c);
    return nullptr;
  }

  // Delayed calls by name (Component::Invoke).
  void AddDelayedCall(Component& target, const std::string& name, float delay);
  void CancelDelayedCalls(const Component& target, const std::string* name);
  bool HasDelayedCall(const Component& target, const std::string& name) const;

  // The loop.
  // A hook for the engine's lifetime.
  void AddFrameHook(Phase phase, std::function<void()> hook);
  // A hook for the handle's lifetime: whoever's member hook captures holds it.
  [[nodiscard]] FrameHookHandle AddScopedFrameHook(Phase phase, std::function<void()> hook);
  void Frame(float unscaledDt);
  // Runs frames from the source until quit (or frames > 0 have run).
  void Run(ClockSource& source, int frames = -1);
  // The app goes to the background (true) or comes back (false).
  void SetPaused(bool paused);
  bool paused() const { return paused_; }
  // Runs the quit callbacks once; the loop ends after the current frame.
  void Quit();
  bool quitRequested() const { return quitRequested_; }

  size_t liveComponentCount() const { return awake_.size(); }

 private:
  friend class Component;

  struct PendingLoad {
    std::string name;
    LoadSceneMode mode;
    bool unload;
    std::shared_ptr<AsyncOperation> op;
    int requestedFrame;
  };
  struct DelayedCall {
    Component* target;
    Scheduled slot;
    std::string name;
    float remaining;
    Component* Live() const { return slot.OwnerGone() ? nullptr : target; }
  };

  // The awake components that are a T, in awake order: kept from the first
  // lookup of T on, so a lookup does not cast every component.
  struct TypeList {
    bool (*isA)(Component*);
    std::vector<Component*> components;
  };
  const std::vector<Component*>& OfType(std::type_index type, bool (*isA)(Component*)) const;
  void RegisterAwake(Component* c);
  void QueueStart(Component* c) { startQueue_.push_back(Ref<Component>(c)); }
  void RunStarts();
  void RunDelayedCalls();
  void ProcessDestroys();
  void ProcessSceneLoads();
  void DoLoad(const std::string& name, LoadSceneMode mode);
  void DoUnload(Scene* scene);
  static void MarkDestroyed(Object& o);
  static void TeardownTree(Object& o);
  template <class Fn>
  void ForEachAwake(Fn fn);

  Time time_;
  Random random_;
  std::unique_ptr<WallClock> clock_;
  Input input_;
  Resources resources_;
  std::unique_ptr<PreferenceStore> prefs_;

  std::vector<std::pair<std::string, SceneBuilder>> builders_;
  std::unique_ptr<Scene> persistent_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* active_ = nullptr;
  std::vector<PendingLoad> pendingLoads_;

  std::vector<Component*> awake_;
  // The awake components whose Update, and whose LateLayout, may do
  // something: awake_ less those whose base version ran, in awake order.
  std::vector<Component*> updating_, laying_;
  bool passesShrink_ = false;  // a base Update or LateLayout ran this frame
  mutable std::unordered_map<std::type_index, TypeList> byType_;
  // For each concrete type seen, the lists of byType_ it belongs to; found
  // once per type, forgotten when a list is added.
  mutable std::unordered_map<std::type_index, std::vector<TypeList*>> listsOf_;
  std::vector<Ref<Component>> startQueue_;
  std::vector<Object*> destroyObjects_;
  std::vector<Component*> destroyComponents_;
  std::vector<DelayedCall> delayed_;
  std::vector<std::function<void()>> earlyHooks_, lateHooks_, drawHooks_;

  RoutineRunner routines_;
  TweenRunner tweens_;
  TimerRunner timers_;
  bool paused_ = false;
  bool quitRequested_ = false;
  bool quitRan_ = false;
};

// Shorthands for game code.
inline Engine& engine() {
  return Engine::Current();
}
inline void Destroy(Object* o) {
  Engine::Current().Destroy(o);
}
inline void Destroy(Component* c) {
  Engine::Current().Destroy(c);
}
inline Object* Instantiate(const Template& tpl, Object* parent = nullptr,
                           bool worldPositionStays = false) {
  return Engine::Current().Instantiate(tpl, parent, worldPositionStays);
}

}  // namespace engine
