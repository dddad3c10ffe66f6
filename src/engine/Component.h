#pragma once
// Base of all behaviour attached to objects. The engine calls the lifecycle
// steps: Awake when the object first becomes active in a loaded scene,
// OnEnable/OnDisable as it becomes (in)active, Start before its first
// Update, OnDestroy at the end of the frame it was destroyed in.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Handle.h"
#include "engine/Routine.h"

namespace engine {

class Engine;
class Object;
class Transform;
struct PointerEvent;
struct Collision2D;

class Component {
 public:
  // The UI parts the draw walk looks for, fixed by the class: the walk asks
  // every component every frame, and this is cheaper than a cast.
  enum class UiRole : std::uint8_t { kNone, kGroup, kCanvas, kLayout, kGraphic, kMask };

  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Object& object() const { return *object_; }
  Transform& transform() const;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return notifiedEnabled_; }
  bool destroyed() const { return life_->destroyed; }
  UiRole uiRole() const { return uiRole_; }
  const std::shared_ptr<Life>& life() const { return life_; }

  // Delayed calls by method name on scaled time. A name must be bound first
  // (BindMethod); the names are part of a component's interface.
  void BindMethod(std::string_view name, std::function<void()> method);
  void Invoke(const std::string& name, float delaySeconds);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;
  void CallMethod(const std::string& name);

  // Timed routines; they stop when the object is deactivated or destroyed.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Pointer events routed by the UI layer.
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
  virtual bool HandlesPointer() const { return false; }

  // A physics body of this object touched another.
  virtual void OnCollisionEnter2D(const Collision2D&) {}

 protected:
  explicit Component(UiRole role) : uiRole_(role) {}

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  // Every frame, once started and enabled. The base versions of Update and
  // LateLayout do nothing and take the component off that pass for good, so
  // an override never calls them.
  virtual void Update();
  // After every frame's updates, delayed calls, routines, tweens and timers,
  // before drawing, on every enabled component, started or not: layout that
  // must see the frame's last changes.
  virtual void LateLayout();
  virtual void OnDestroy() {}
  // Its object, or one above it, was moved to another parent (SetParent).
  virtual void OnTransformParentChanged() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class Engine;
  friend class Object;

  void RefreshLifecycle();  // runs Awake/OnEnable/OnDisable as the state asks
  void RunDestroy();

  Object* object_ = nullptr;
  UiRole uiRole_ = UiRole::kNone;
  bool enabled_ = true;
  bool awoken_ = false;
  bool notifiedEnabled_ = false;
  bool started_ = false;
  bool registered_ = false;
  bool noUpdate_ = false;      // its Update is the base one
  bool noLateLayout_ = false;  // its LateLayout is the base one
  std::shared_ptr<Life> life_ = std::make_shared<Life>();
  // A handful each, bound once per instance: a list costs less than a map.
  using Method = std::pair<std::string, std::function<void()>>;
  std::vector<Method> methods_;
  const Method* FindMethod(std::string_view name) const;
};

}  // namespace engine
