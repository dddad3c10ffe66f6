/*
 * Turns each frame's raw pointer events into press, release, click, hover and drag calls on the
 * components under them. The frame hook feeds the events in order to Process, which keeps a
 * Pointer for each pressed id and goes on to Down, Move or Up. These find their targets in a draw
 * list built on demand and call the handlers through Execute. Handlers may move or destroy
 * objects, so Execute marks the list stale before each call, and targets needed later are held as
 * Refs.
 */
#include "engine/ui/EventRouter.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

EventRouter::EventRouter(Engine& engine)
    : engine_(engine),
      hook_(engine.AddScopedFrameHook(Engine::Phase::kEarly, [this] { FrameHook(); })) {}

EventRouter::~EventRouter() = default;

void EventRouter::FrameHook() {
  // The scenes may have changed since the last frame. The list is built at the first hit test, so
  // a frame without pointer events builds none.
  listValid_ = false;
  for (const RawPointer& p : engine_.input().FramePointers()) Process(p);
  list_.Clear();  // holds component pointers: never keep them past the frame
  listValid_ = false;
}

const DrawList& EventRouter::List() {
  // Events with no handler call between them share one build.
  if (!listValid_) {
    list_.Build(engine_);
    listValid_ = true;
  }
  return list_;
}

Object* EventRouter::HitAt(Vec2 position) {
  const DrawItem* item = List().Raycast(position);
  return item ? &item->graphic->object() : nullptr;
}

// Builds a fresh list whatever the state of the current one, and leaves it empty and stale, so a
// hit test that follows builds its own.
Object* EventRouter::Raycast(Vec2 position) {
  listValid_ = false;
  Object* o = HitAt(position);
  list_.Clear();
  listValid_ = false;
  return o;
}

bool EventRouter::IsPressed(int pointerId) const {
  // An entry is made at the press and removed at the release, so its presence is the answer.
  return pointers_.count(pointerId) != 0;
}

bool EventRouter::Execute(Object* o, PointerEventType type, const PointerEvent& e) {
  if (!o || o->destroyed()) return false;
  // Handlers may add or destroy components: walk a snapshot of live ones.
  std::vector<Ref<Component>> takers;
  for (const auto& c : o->components())
    if (TakesPointerEvent(*c, type)) takers.emplace_back(c.get());
  for (auto& ref : takers) {
    Component* c = ref.get();
    // An earlier handler in this loop may have destroyed this component or made it stop taking the
    // event.
    if (!c || !TakesPointerEvent(*c, type)) continue;
    listValid_ = false;  // the handler may change what lies where
    switch (type) {
      case PointerEventType::kDown:
        c->OnPointerDown(e);
        break;
      case PointerEventType::kUp:
        c->OnPointerUp(e);
        break;
      case PointerEventType::kClick:
        c->OnPointerClick(e);
        break;
      case PointerEventType::kEnter:
        c->OnPointerEnter(e);
        break;
      case PointerEventType::kExit:
        c->OnPointerExit(e);
        break;
      case PointerEventType::kBeginDrag:
        c->OnBeginDrag(e);
        break;
      case PointerEventType::kDrag:
        c->OnDrag(e);
        break;
      case PointerEventType::kEndDrag:
        c->OnEndDrag(e);
        break;
    }
  }
  // Tells whether there were takers at the start, even if some were gone before their turn.
  return !takers.empty();
}

// The nearest object from o upwards that takes the event. For a label inside a button the hit is
// the label, and the click goes to the button. A destroyed object on the way ends the search.
Object* EventRouter::HandlerFor(Object* o, PointerEventType type) {
  for (; o; o = o->parent()) {
    if (o->destroyed()) return nullptr;
    for (const auto& c : o->components())
      if (TakesPointerEvent(*c, type)) return o;
  }
  return nullptr;
}

Object* EventRouter::ExecuteHierarchy(Object* o, PointerEventType type, const PointerEvent& e) {
  Object* target = HandlerFor(o, type);
  if (target) Execute(target, type, e);
  return target;
}

// Only the difference between the old and new chains is told. Moving between two children of one
// parent sends kExit to the first and kEnter to the second, while the parent hears nothing.
void EventRouter::UpdateHover(Pointer& ptr, Object* hit, const PointerEvent& e) {
  std::vector<Object*> now = AncestorChain(hit);
  std::vector<Object*> before;
  for (auto& r : ptr.hovered)
    if (Object* o = r.get()) before.push_back(o);
  if (now == before) return;
  auto contains = [](const std::vector<Object*>& v, Object* o) {
    return std::find(v.begin(), v.end(), o) != v.end();
  };
  // New chain first: handlers run below may destroy objects of either chain.
  ptr.hovered.clear();
  for (Object* o : now) ptr.hovered.emplace_back(o);
  // Held as Refs because one handler may destroy an object whose turn is still to come; Execute
  // ignores the null that results.
  std::vector<Ref<Object>> exits, enters;
  for (Object* o : before)
    if (!contains(now, o)) exits.emplace_back(o);
  for (Object* o : now)
    if (!contains(before, o)) enters.emplace_back(o);
  for (auto& r : exits) Execute(r.get(), PointerEventType::kExit, e);
  for (auto& r : enters) Execute(r.get(), PointerEventType::kEnter, e);
}

void EventRouter::Down(Pointer& ptr, const PointerEvent& e) {
  Object* hit = HitAt(e.position);
  ptr.pressPosition = e.position;
  ptr.rawHit = hit;
  ptr.hovered.clear();
  // The chain under the press is what the first move is compared with.
  for (Object* o : AncestorChain(hit)) ptr.hovered.emplace_back(o);
  ptr.dragging = false;
  ptr.eligibleForClick = true;
  ptr.lastMove = {};
  // The kDown handler may destroy the hit object, so the searches after it go through this Ref.
  Ref<Object> hitRef(hit);
  Object* pressed = ExecuteHierarchy(hit, PointerEventType::kDown, e);
  // When nothing takes kDown, the object that takes the click counts as pressed, so that Up has
  // something to match.
  if (!pressed) pressed = HandlerFor(hitRef.get(), PointerEventType::kClick);
  ptr.press = pressed;
  Object* drag = HandlerFor(hitRef.get(), PointerEventType::kDrag);
  if (!drag) drag = HandlerFor(hitRef.get(), PointerEventType::kBeginDrag);
  ptr.drag = drag;
  // The drag target is told at the press, before anything has moved.
  if (drag)
    for (const auto& c : drag->components())
      if (auto* t = dynamic_cast<PointerTarget*>(c.get());
          t && c->isActiveAndEnabled() && c->HandlesPointer())
        t->OnInitializePotentialDrag(e);
}

void EventRouter::Move(Pointer& ptr, const PointerEvent& e) {
  // Keeps the last move that was not zero; a release has no movement of its own, so Up gives this
  // one to kEndDrag.
  if (e.delta.x != 0 || e.delta.y != 0) ptr.lastMove = e.delta;
  UpdateHover(ptr, HitAt(e.position), e);
  Object* drag = ptr.drag.get();
  if (!drag) return;
  if (!ptr.dragging) {
    // Measured from the press, so slow moves add up: 3 across and then 4 down make 5. Until the
    // threshold is reached the press can still become a click.
    const Vec2 d = e.position - ptr.pressPosition;
    if (std::hypot(d.x, d.y) < dragThreshold) return;
    Execute(drag, PointerEventType::kBeginDrag, e);
    ptr.dragging = true;
  }
  // Dragging something other than what was pressed: the press is over.
  if (Object* press = ptr.press.get(); press && press != ptr.drag.get()) {
    // A button in a scroll view ends here once the scrolling starts: it gets kUp and no click. An
    // object that is both pressed and dragged keeps its press.
    Execute(press, PointerEventType::kUp, e);
    ptr.press.reset();
    ptr.eligibleForClick = false;
  }
  // Read from the Ref again, since the calls above may have destroyed the target. The first kDrag
  // comes with the same event as kBeginDrag.
  Execute(ptr.drag.get(), PointerEventType::kDrag, e);
}

void EventRouter::Up(Pointer& ptr, const PointerEvent& e) {
  PointerEvent last = e;
  Object* hit = HitAt(e.position);
  // Found before kUp runs, as that handler may change what lies under the pointer.
  Ref<Object> clickTarget(HandlerFor(hit, PointerEventType::kClick));
  if (Object* press = ptr.press.get()) {
    Execute(press, PointerEventType::kUp, e);
    // A click needs the release over the object that was pressed. If kUp destroyed it, both sides
    // may be null, and Execute then does nothing.
    if (ptr.eligibleForClick && clickTarget.get() == ptr.press.get())
      Execute(ptr.press.get(), PointerEventType::kClick, e);
  }
  if (ptr.dragging) {
    last.delta = ptr.lastMove;
    Execute(ptr.drag.get(), PointerEventType::kEndDrag, last);
  }
  // Released: the pointer is over nothing any more.
  UpdateHover(ptr, nullptr, e);
}

void EventRouter::Process(const RawPointer& p) {
  auto it = pointers_.find(p.pointerId);
  switch (p.kind) {
    case RawPointer::Kind::kDown: {
      if (it != pointers_.end()) {  // a lost release: finish that press first
        Up(it->second, {p.pointerId, it->second.position, {}});
        pointers_.erase(it);
      }
      Pointer& ptr = pointers_[p.pointerId];
      ptr.position = p.position;
      Down(ptr, {p.pointerId, p.position, {}});
      break;
    }
    case RawPointer::Kind::kMove: {
      if (it == pointers_.end()) return;  // hovering touches nothing
      // The delta needs the old position, so it is taken before the next line overwrites it.
      const PointerEvent e{p.pointerId, p.position, p.position - it->second.position};
      it->second.position = p.position;
      Move(it->second, e);
      break;
    }
    case RawPointer::Kind::kUp: {
      // A release without a press, such as one that ReleaseAll has already finished, is ignored.
      if (it == pointers_.end()) return;
      if (p.position != it->second.position) {  // released elsewhere: move there first
        Process({RawPointer::Kind::kMove, p.pointerId, p.position});
        // Handlers of that move may have ended this press, so the iterator is looked up afresh.
        it = pointers_.find(p.pointerId);
        if (it == pointers_.end()) return;
      }
      // Taken out of the map before the handlers run: IsPressed is already false for them, and a
      // ReleaseAll from inside one does not release this pointer twice.
      Pointer ptr = std::move(it->second);
      pointers_.erase(it);
      Up(ptr, {p.pointerId, p.position, {}});
      break;
    }
  }
}

void EventRouter::ReleaseAll() {
  // The ids are copied first because Process erases entries and handlers may erase more; each is
  // looked up again before use. Releasing at the last known position causes no extra move.
  std::vector<int> ids;
  for (auto& [id, ptr] : pointers_) ids.push_back(id);
  for (int id : ids)
    if (auto it = pointers_.find(id); it != pointers_.end())
      Process({RawPointer::Kind::kUp, id, it->second.position});
}

}  // namespace engine::ui
