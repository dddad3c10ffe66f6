#include "engine/ui/PointerRelay.h"

namespace engine::ui {

void PointerRelay::Add(PointerEventType type, Callback fn) {
  entries_.push_back({type, std::move(fn)});
  mask_ |= static_cast<PointerEventMask>(type);
  // A click is a press and a release on the same object: take both, or a
  // parent that takes presses would own the press and the click never come.
  if (type == PointerEventType::kClick)
    mask_ = mask_ | PointerEventType::kDown | PointerEventType::kUp;
}

void PointerRelay::Run(PointerEventType type, const PointerEvent& e) {
  const auto snapshot = entries_;
  for (const auto& entry : snapshot)
    if (entry.type == type) entry.fn(e);
}

}  // namespace engine::ui
