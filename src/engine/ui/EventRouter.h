#pragma once
// Routes the frame's raw pointer events to the components: press, release,
// click, enter and exit, drag begin/drag/end. Hit-testing is pure geometry
// over the draw list, so it works headless.
//
// Touch semantics for every pointer, mouse included: only a pressed pointer
// is over anything. A press sends down to the touched object (it is not also
// entered); moving while pressed exits what the pointer left and enters what
// it reached (a finger sliding onto a balloon); the release sends up, the
// click when released over what was pressed, the end of a drag, and exits
// everything. A plain hovering mouse touches nothing.
//
// Events go to the nearest object from the touched one up with a component
// that takes that event; enter and exit go to every object of the touched
// chain that changed. The end of a drag carries the pointer's last movement.

#include <map>
#include <memory>
#include <vector>

#include "engine/FrameHookHandle.h"
#include "engine/Handle.h"
#include "engine/Input.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/PointerTarget.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace engine::ui {

class EventRouter {
 public:
  // Hooks into the engine's early phase; routes the frame's pointer events.
  explicit EventRouter(Engine& engine);
  ~EventRouter();
  EventRouter(const EventRouter&) = delete;
  EventRouter& operator=(const EventRouter&) = delete;

  // Movement (layout units) from the press before a drag begins.
  float dragThreshold = 10;

  // One raw event, as the hook does for each queued one.
  void Process(const RawPointer& p);
  // The top-most object that takes touches at the point (its graphic's object).
  Object* Raycast(Vec2 position);
  bool IsPressed(int pointerId) const;
  // Releases every pressed pointer where it is (focus lost).
  void ReleaseAll();

 private:
  struct Pointer {
    Vec2 position, pressPosition, lastMove;
    Ref<Object> press, drag, rawHit;
    bool dragging = false;
    bool eligibleForClick = false;
    std::vector<Ref<Object>> hovered;  // touched chain, deepest first
  };

  void FrameHook();
  const DrawList& List();
  Object* HitAt(Vec2 position);
  void Down(Pointer& ptr, const PointerEvent& e);
  void Move(Pointer& ptr, const PointerEvent& e);
  void Up(Pointer& ptr, const PointerEvent& e);
  void UpdateHover(Pointer& ptr, Object* hit, const PointerEvent& e);
  // Sends to every component of o taking the type; true if any did.
  bool Execute(Object* o, PointerEventType type, const PointerEvent& e);
  // Sends to the first object from o up with a taker; returns it.
  Object* ExecuteHierarchy(Object* o, PointerEventType type, const PointerEvent& e);
  static Object* HandlerFor(Object* o, PointerEventType type);

  Engine& engine_;
  std::map<int, Pointer> pointers_;
  DrawList list_;
  bool listValid_ = false;
  FrameHookHandle hook_;  // last: unregisters before the rest goes
};

}  // namespace engine::ui
