/*
 * Turns changes of state into lifecycle callbacks and forwards delayed calls and routines to the
 * running engine. RefreshLifecycle compares the wanted state with flags of what was already
 * announced, so calling it again without a change announces nothing. Bound methods stay here under
 * their names; the engine's delayed calls hold only the name and come back through CallMethod.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

Transform& Component::transform() const {
  return object_->transform();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  RefreshLifecycle();
}

void Component::RefreshLifecycle() {
  auto objectLive = [this] {
    return object_ && !destroyed() && object_->activeInHierarchy() && object_->scene() &&
           object_->scene()->awake();
  };
  if (objectLive() && !awoken_) {
    // Set before Awake runs, so a refresh triggered from inside it cannot enter it again.
    awoken_ = true;
    if (!registered_) {
      registered_ = true;
      Engine::Current().RegisterAwake(this);
    }
    Awake();
  }
  // Asked afresh, because Awake may have disabled the component or destroyed its object.
  const bool want = awoken_ && enabled_ && objectLive();
  if (want && !notifiedEnabled_) {
    notifiedEnabled_ = true;
    OnEnable();
    // Switching off and on before the first Start queues it twice; RunStarts drops the second
    // entry through started_.
    if (!started_) Engine::Current().QueueStart(this);
  } else if (!want && notifiedEnabled_) {
    notifiedEnabled_ = false;
    OnDisable();
  }
  // Disabling just the component leaves its routines running; they stop here when the object
  // itself goes inactive.
  if (awoken_ && !objectLive() && !destroyed()) Engine::Current().routines().StopAll(*this);
}

void Component::Update() {
  // Reached only without an override. The engine drops the component from its list after the
  // passes, not while walking it.
  noUpdate_ = true;
  if (auto* e = Engine::CurrentOrNull()) e->passesShrink_ = true;
}

void Component::LateLayout() {
  noLateLayout_ = true;
  if (auto* e = Engine::CurrentOrNull()) e->passesShrink_ = true;
}

void Component::RunDestroy() {
  if (notifiedEnabled_) {
    notifiedEnabled_ = false;
    OnDisable();
  }
  // A component that never woke gets no OnDestroy.
  if (awoken_) {
    awoken_ = false;
    OnDestroy();
  }
  if (auto* e = Engine::CurrentOrNull()) {
    e->routines().StopAll(*this);
    e->CancelDelayedCalls(*this, nullptr);
  }
}

const Component::Method* Component::FindMethod(std::string_view name) const {
  for (const Method& m : methods_)
    if (m.first == name) return &m;
  return nullptr;
}

void Component::BindMethod(std::string_view name, std::function<void()> method) {
  for (Method& m : methods_)
    if (m.first == name) {
      m.second = std::move(method);
      return;
    }
  if (methods_.empty()) methods_.reserve(4);  // one allocation for the usual few
  methods_.emplace_back(std::string(name), std::move(method));
}

void Component::Invoke(const std::string& name, float delaySeconds) {
  if (!FindMethod(name)) {
    Log::Error("Trying to Invoke method: {} couldn't be called.", name);
    return;
  }
  Engine::Current().AddDelayedCall(*this, name, delaySeconds);
}

void Component::CancelInvoke(const std::string& name) {
  Engine::Current().CancelDelayedCalls(*this, &name);
}
void Component::CancelInvoke() {
  Engine::Current().CancelDelayedCalls(*this, nullptr);
}
bool Component::IsInvoking(const std::string& name) const {
  return Engine::Current().HasDelayedCall(*this, name);
}

void Component::CallMethod(const std::string& name) {
  const Method* m = FindMethod(name);
  if (!m) {
    Log::Error("method {} is not bound", name);
    return;
  }
  CallCopy(m->second);  // the method may rebind itself
}

RoutineId Component::StartRoutine(Routine routine) {
  return Engine::Current().routines().Start(*this, std::move(routine));
}
void Component::StopRoutine(RoutineId id) {
  Engine::Current().routines().Stop(id);
}
void Component::StopAllRoutines() {
  Engine::Current().routines().StopAll(*this);
}

}  // namespace engine
