/*
 * Runs the one engine of a process: its scenes, the objects in them and the frame loop. Frame goes
 * through early hooks, starts, updates, delayed calls, routines, tweens, timers, layout, late and
 * draw hooks and end-of-frame routines, and only then carries out queued destroys and scene loads.
 * Destroying therefore has two stages: Destroy flags and queues, ProcessDestroys tears down and
 * frees. Components enter the engine's lists when they wake and must leave them before their
 * memory goes, since the lists hold plain pointers.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Log.h"

namespace engine {
namespace {
Engine* gCurrent = nullptr;
}

Engine::Engine(EngineConfig config)
    : random_(config.seed),
      clock_(config.clock ? std::move(config.clock) : std::make_unique<SystemWallClock>()),
      resources_(config.assetRoot, config.locale, std::move(config.images)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {
  if (gCurrent) throw std::logic_error("only one engine may run at a time");
  gCurrent = this;
  persistent_->awake_ = true;
  if (config.dataDir) {
    try {
      prefs_ = std::make_unique<PreferenceStore>(*config.dataDir);
    } catch (...) {
      // The destructor does not run for a constructor that throws, so the pointer is cleared by
      // hand; otherwise the next engine would be refused.
      gCurrent = nullptr;
      throw;
    }
  }
}

Engine::~Engine() {
  // Objects go first: their destructors may still look at the engine.
  scenes_.clear();
  persistent_.reset();
  gCurrent = nullptr;
}

Engine& Engine::Current() {
  if (!gCurrent) throw std::logic_error("no engine is running");
  return *gCurrent;
}
Engine* Engine::CurrentOrNull() {
  return gCurrent;
}

PreferenceStore& Engine::prefs() {
  if (!prefs_) throw std::logic_error("this engine has no preference store");
  return *prefs_;
}

// ---- scenes ---------------------------------------------------------------

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
  // Registering a name again replaces its builder, so a name has one entry at most.
  for (auto& [n, b] : builders_)
    if (n == name) {
      b = std::move(builder);
      return;
    }
  builders_.emplace_back(std::move(name), std::move(builder));
}

bool Engine::HasScene(std::string_view name) const {
  return std::any_of(builders_.begin(), builders_.end(), [&](auto& p) { return p.first == name; });
}

void Engine::LoadScene(const std::string& name, LoadSceneMode mode) {
  // Only queued: the caller may be a component of the scene about to be unloaded.
  // ProcessSceneLoads does the work at the end of the frame.
  pendingLoads_.push_back({name, mode, false, nullptr, time_.frameCount});
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name,
                                                       LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  pendingLoads_.push_back({name, mode, false, op, time_.frameCount});
  return op;
}

void Engine::UnloadScene(const std::string& name) {
  pendingLoads_.push_back({name, LoadSceneMode::kAdditive, true, nullptr, time_.frameCount});
}

void Engine::LoadSceneNow(const std::string& name, LoadSceneMode mode) {
  DoLoad(name, mode);
}

Scene* Engine::GetSceneByName(std::string_view name) const {
  for (auto& s : scenes_)
    if (s->name() == name) return s.get();
  return nullptr;
}

void Engine::DoLoad(const std::string& name, LoadSceneMode mode) {
  auto it =
      std::find_if(builders_.begin(), builders_.end(), [&](auto& p) { return p.first == name; });
  if (it == builders_.end()) {
    Log::Error("Scene '{}' couldn't be loaded because it has not been registered", name);
    return;
  }
  if (mode == LoadSceneMode::kSingle) {
    while (!scenes_.empty()) DoUnload(scenes_.back().get());
  }
  scenes_.push_back(std::make_unique<Scene>(name));
  Scene* scene = scenes_.back().get();
  // Set before the builder runs, so that what it instantiates without a parent lands in the new
  // scene. An additive load takes over only when no scene is active.
  if (mode == LoadSceneMode::kSingle || !active_) active_ = scene;
  SceneBuilder builder = it->second;  // the builder may register scenes
  builder(*scene);
  // Components wait for an awake scene before their Awake runs, so waking comes after the builder
  // has put everything in place.
  scene->Wake();
}

void Engine::DoUnload(Scene* scene) {
  // Destroy only flags and queues, so the roots do not change during this loop. ProcessDestroys
  // then frees them at once, along with anything else that was queued.
  for (auto& root : scene->roots_) Destroy(root.get());
  ProcessDestroys();
  // Looked up after the teardown, whose callbacks may have changed the list of scenes.
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == scene; });
  if (it == scenes_.end()) return;
  // Objects moved to the persistent scene by their own teardown stay alive.
  scenes_.erase(it);
  if (active_ == scene) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
}

void Engine::ProcessSceneLoads() {
  if (pendingLoads_.empty()) return;
  // Taken out first: loads requested by a builder or an Awake go to the emptied list and wait for
  // the next call, as do the background loads put back below.
  auto pending = std::move(pendingLoads_);
  pendingLoads_.clear();
  for (auto& p : pending) {
    if (p.unload) {
      if (Scene* s = GetSceneByName(p.name))
        DoUnload(s);
      else
        Log::Error("Scene '{}' is not loaded and cannot be unloaded", p.name);
      continue;
    }
    if (p.op) {
      // A background load is ready one frame after the request; it is built
      // once activation is allowed.
      if (p.requestedFrame == time_.frameCount || !p.op->allowSceneActivation) {
        // Stays at 0.9 while the load is ready but activation is held back.
        if (p.requestedFrame != time_.frameCount) p.op->progress = 0.9f;
        // The entry keeps its request frame. Requested in frame 10, a load is put back at the end
        // of 10 and built at the end of 11, or in the first later frame that allows activation.
        pendingLoads_.push_back(p);
        continue;
      }
    }
    DoLoad(p.name, p.mode);
    if (p.op) {
      p.op->progress = 1;
      p.op->isDone = true;
      if (p.op->completed) p.op->completed();
    }
  }
}

// ---- objects --------------------------------------------------------------

Object* Engine::Instantiate(const Template& tpl, Object* parent, bool worldPositionStays) {
  std::unique_ptr<Object> o = tpl();
  if (!o) return nullptr;
  if (parent) return parent->AddChild(std::move(o), worldPositionStays);
  // With no active scene the object goes to the persistent one, so it always has an owner.
  Scene* target = active_ ? active_ : persistent_.get();
  return target->Add(std::move(o));
}

void Engine::MarkDestroyed(Object& o) {
  o.life_->destroyed = true;
  // The whole subtree is flagged at once, so destroyed() holds for children and components right
  // after Destroy, though their memory lasts until ProcessDestroys.
  for (auto& c : o.components_) c->life_->destroyed = true;
  for (auto& ch : o.children_) MarkDestroyed(*ch);
}

void Engine::Destroy(Object* object) {
  if (!object || object->destroyed()) return;
  MarkDestroyed(*object);
  // Only the top is queued, and the check above keeps an object from being queued twice.
  destroyObjects_.push_back(object);
}

void Engine::Destroy(Component* component) {
  if (!component || component->destroyed()) return;
  component->life_->destroyed = true;
  destroyComponents_.push_back(component);
}

void Engine::DontDestroyOnLoad(Object* object) {
  if (!object || object->destroyed()) return;
  // The whole tree moves, not just the given object, because a scene owns its roots and a child
  // cannot leave without its parent.
  Object* root = object;
  while (root->parent()) root = root->parent();
  if (root->scene() == persistent_.get()) return;
  std::unique_ptr<Object> owned = root->DetachFromParent();
  if (owned) persistent_->Add(std::move(owned));
}

void Engine::TeardownTree(Object& o) {
  // Both loops use an index and ask for the size each time, since OnDestroy may add to the lists.
  // A child destroyed before its parent is visited twice; the flags cleared in RunDestroy make the
  // second visit call nothing.
  for (size_t i = 0; i < o.components().size(); ++i) o.components()[i]->RunDestroy();
  for (size_t i = 0; i < o.childCount(); ++i) TeardownTree(*o.child(i));
}

void Engine::ProcessDestroys() {
  // Teardown callbacks may destroy more; run until nothing is left.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    auto objects = std::move(destroyObjects_);
    auto components = std::move(destroyComponents_);
    destroyObjects_.clear();
    destroyComponents_.clear();
    for (Component* c : components) c->RunDestroy();
    for (Object* o : objects) TeardownTree(*o);

    // These lists do not own their components, so the entries must go before anything is freed
    // below.
    std::erase_if(awake_, [](Component* c) { return c->destroyed(); });
    std::erase_if(updating_, [](Component* c) { return c->destroyed(); });
    std::erase_if(laying_, [](Component* c) { return c->destroyed(); });
    for (auto& [type, list] : byType_)
      std::erase_if(list.components, [](Component* c) { return c->destroyed(); });
    for (Component* c : components) {
      if (c->object().destroyed()) continue;  // freed with its object below
      auto& list = c->object_->components_;
      // Erasing the owning pointer frees the component, after its callbacks have run and the lists
      // have forgotten it.
      std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    // Free only the top-most: a destroyed object's destroyed children go with it.
    std::vector<Object*> tops;
    for (Object* o : objects)
      if (!o->parent() || !o->parent()->destroyed()) tops.push_back(o);
    for (Object* o : tops) o->DetachFromParent();  // the returned owner frees it
  }
}

void Engine::RegisterAwake(Component* c) {
  awake_.push_back(c);
  updating_.push_back(c);
  laying_.push_back(c);
  // Remembers for each concrete class which type lists it belongs to. The first instance tests
  // every list with isA; later ones of the same class go straight to the lists found.
  auto [it, added] = listsOf_.try_emplace(typeid(*c));
  if (added)
    for (auto& [type, list] : byType_)
      if (list.isA(c)) it->second.push_back(&list);
  for (TypeList* list : it->second) list->components.push_back(c);
}

const std::vector<Component*>& Engine::OfType(std::type_index type, bool (*isA)(Component*)) const {
  // The first query for a type collects its list from the awake components; afterwards
  // RegisterAwake and ProcessDestroys keep it current. The result is that live list, so it can
  // change when components wake, and it still holds disabled components and those destroyed but
  // not yet processed.
  auto [it, added] = byType_.try_emplace(type, TypeList{isA, {}});
  if (added) {
    // A new type makes the remembered sets incomplete, so they are dropped and found again as
    // components register.
    listsOf_.clear();
    for (Component* c : awake_)
      if (isA(c)) it->second.components.push_back(c);
  }
  return it->second.components;
}

Object* Engine::Find(std::string_view name) const {
  // Depth first, a parent before its children. An inactive object hides its whole subtree, and the
  // persistent scene is searched last.
  std::function<Object*(Object&)> walk = [&](Object& o) -> Object* {
    if (o.destroyed() || !o.activeInHierarchy()) return nullptr;
    if (o.name() == name) return &o;
    for (size_t i = 0; i < o.childCount(); ++i)
      if (Object* r = walk(*o.child(i))) return r;
    return nullptr;
  };
  for (auto& s : scenes_)
    for (auto& r : s->roots())
      if (Object* f = walk(*r)) return f;
  for (auto& r : persistent_->roots())
    if (Object* f = walk(*r)) return f;
  return nullptr;
}

// ---- delayed calls --------------------------------------------------------

void Engine::AddDelayedCall(Component& target, const std::string& name, float delay) {
  delayed_.push_back({&target, {target.life(), time_.frameCount}, name, delay});
}

void Engine::CancelDelayedCalls(const Component& target, const std::string* name) {
  std::erase_if(delayed_, [&](const DelayedCall& d) {
    // A null name matches every call of the target.
    return d.Live() == &target && (!name || d.name == *name);
  });
}

bool Engine::HasDelayedCall(const Component& target, const std::string& name) const {
  return std::any_of(delayed_.begin(), delayed_.end(),
                     [&](const DelayedCall& d) { return d.Live() == &target && d.name == name; });
}

void Engine::RunDelayedCalls() {
  // Calls added during this pass wait for the next frame.
  const int frame = time_.frameCount;
  // Due calls are copied and removed from the queue before any runs, because a called method may
  // queue new ones and move the storage.
  std::vector<DelayedCall> due;
  for (auto& d : delayed_) {
    if (d.slot.Waits(frame) || d.slot.OwnerGone()) continue;
    // Counted in whole frames: a delay of 0.1 with frames of 0.04 leaves 0.06, 0.02, then -0.02,
    // and runs in the third frame counted.
    d.remaining -= time_.deltaTime;
    if (d.remaining <= 0) due.push_back(d);
  }
  std::erase_if(delayed_, [&](const DelayedCall& d) {
    return d.slot.OwnerGone() || (!d.slot.Waits(frame) && d.remaining <= 0);
  });
  // Live is asked again for each call, since an earlier one may have destroyed the target.
  for (auto& d : due)
    if (Component* c = d.Live()) c->CallMethod(d.name);
}

// ---- the loop -------------------------------------------------------------

void Engine::AddFrameHook(Phase phase, std::function<void()> hook) {
  auto& hooks = phase == Phase::kEarly  ? earlyHooks_
                : phase == Phase::kLate ? lateHooks_
                                        : drawHooks_;
  hooks.push_back(std::move(hook));
}

FrameHookHandle Engine::AddScopedFrameHook(Phase phase, std::function<void()> hook) {
  auto token = std::make_shared<bool>(true);
  // The hook keeps only a weak reference to the token. Once the token is gone the entry stays in
  // the list but does nothing.
  AddFrameHook(phase, [alive = std::weak_ptr<bool>(token), hook = std::move(hook)] {
    if (alive.lock()) hook();
  });
  return FrameHookHandle(std::move(token));
}

void Engine::RunStarts() {
  // What a Start creates (a scene restoring its objects) is queued behind
  // and starts in the same pass, so no update of this frame sees it
  // unstarted. The disabled ones, which start when enabled again, stay at the
  // front in their order: the queue is compacted in place, not rebuilt.
  size_t kept = 0;
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Ref<Component> ref = std::move(startQueue_[i]);  // a Start may grow the queue
    Component* c = ref.get();
    // Drops entries whose component is gone and second entries for one that has already started.
    if (!c || c->started_) continue;
    if (!c->notifiedEnabled_) {
      startQueue_[kept++] = std::move(ref);
      continue;
    }
    // Set before Start, so that a component switching itself off and on inside it is not queued
    // again.
    c->started_ = true;
    c->Start();
  }
  startQueue_.resize(kept);
}

void Engine::Frame(float unscaledDt) {
  time_.Advance(unscaledDt);
  routines_.BeginFrame(time_.frameCount);
  timers_.BeginFrame(time_.frameCount);
  input_.BeginFrame();
  for (auto& h : earlyHooks_) h();

  RunStarts();
  // Only what may act is visited: most components never update or lay out,
  // and a busy counter has well over a thousand of them.
  const size_t n = updating_.size();
  // The size is taken beforehand, so components that wake during the pass get their first Update
  // next frame. The second bound covers a list that shrinks meanwhile, as when an Update calls
  // LoadSceneNow.
  for (size_t i = 0; i < n && i < updating_.size(); ++i) {
    Component* c = updating_[i];
    if (c->started_ && c->notifiedEnabled_ && !c->destroyed()) c->Update();
  }
  RunDelayedCalls();
  routines_.Tick(time_.deltaTime, time_.unscaledDeltaTime);
  tweens_.Tick(time_.deltaTime, time_.unscaledDeltaTime);
  timers_.Tick(time_.deltaTime, time_.unscaledDeltaTime);
  const size_t laid = laying_.size();
  for (size_t i = 0; i < laid && i < laying_.size(); ++i) {
    Component* c = laying_[i];
    if (c->notifiedEnabled_ && !c->destroyed()) c->LateLayout();
  }
  // Components that reached a base Update or LateLayout are removed only now, because erasing
  // during the passes would shift the entries being walked.
  if (passesShrink_) {
    passesShrink_ = false;
    std::erase_if(updating_, [](Component* c) { return c->noUpdate_; });
    std::erase_if(laying_, [](Component* c) { return c->noLateLayout_; });
  }
  for (auto& h : lateHooks_) h();
  for (auto& h : drawHooks_) h();
  routines_.TickEndOfFrame();
  // Destroys come before loads, so what this frame destroyed is torn down before a scene is built
  // or replaced.
  ProcessDestroys();
  ProcessSceneLoads();
}

// A negative count runs until quitting is requested. When a given count runs out, the quit
// callbacks still run.
void Engine::Run(ClockSource& source, int frames) {
  for (int i = 0; (frames < 0 || i < frames) && !quitRequested_; ++i)
    Frame(source.NextFrame(time_.targetFrameRate));
  if (!quitRequested_) Quit();
}

template <class Fn>
void Engine::ForEachAwake(Fn fn) {
  // Works on a copy of handles, since a callback may wake or destroy components; those gone by
  // their turn are skipped.
  std::vector<Ref<Component>> snapshot(awake_.begin(), awake_.end());
  for (auto& r : snapshot)
    if (Component* c = r.get()) fn(*c);
}

void Engine::SetPaused(bool paused) {
  paused_ = paused;
  ForEachAwake([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::Quit() {
  quitRequested_ = true;
  // Keeps the quit callbacks to one run, however often Quit is called.
  if (quitRan_) return;
  quitRan_ = true;
  ForEachAwake([](Component& c) { c.OnApplicationQuit(); });
}

}  // namespace engine
