#pragma once
// Which pointer events a component takes. The router sends an event to the
// nearest object, from the touched one up, with a component that takes it;
// so a button inside a scroll view takes the press and the click while the
// drag goes on to the scroll view. A component that answers HandlesPointer()
// without implementing this interface takes every event.

#include <cstdint>

#include "engine/Component.h"
#include "engine/Input.h"

namespace engine::ui {

enum class PointerEventType : std::uint32_t {
  kDown = 1u << 0,
  kUp = 1u << 1,
  kClick = 1u << 2,
  kEnter = 1u << 3,
  kExit = 1u << 4,
  kBeginDrag = 1u << 5,
  kDrag = 1u << 6,
  kEndDrag = 1u << 7,
};

using PointerEventMask = std::uint32_t;
inline constexpr PointerEventMask kAllPointerEvents = 0xffu;

constexpr PointerEventMask operator|(PointerEventType a, PointerEventType b) {
  return static_cast<PointerEventMask>(a) | static_cast<PointerEventMask>(b);
}
constexpr PointerEventMask operator|(PointerEventMask a, PointerEventType b) {
  return a | static_cast<PointerEventMask>(b);
}

class PointerTarget {
 public:
  virtual ~PointerTarget() = default;
  virtual PointerEventMask HandledPointerEvents() const = 0;
  // Sent on press to the object that would take a drag (a scroll view stops gliding).
  virtual void OnInitializePotentialDrag(const PointerEvent&) {}
};

// True when the component, live and enabled, takes events of that type.
inline bool TakesPointerEvent(const Component& c, PointerEventType type) {
  if (c.destroyed() || !c.isActiveAndEnabled() || !c.HandlesPointer()) return false;
  if (auto* t = dynamic_cast<const PointerTarget*>(&c))
    return (t->HandledPointerEvents() & static_cast<PointerEventMask>(type)) != 0;
  return true;
}

}  // namespace engine::ui
