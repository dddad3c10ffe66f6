#pragma once
// What every piece of deferred work shares (delayed calls by name, routines,
// timers): the owner whose destruction ends it, and the frame it was added in,
// which it sits out, so that work added during a pass waits for the next frame.

#include <memory>
#include <utility>

#include "engine/Handle.h"

namespace engine {

struct Scheduled {
  Scheduled(const std::shared_ptr<Life>& life, int frame)
      : owner(life), alive(life.get()), startFrame(frame) {}

  std::weak_ptr<Life> owner;
  const Life* alive;  // good while owner has not expired
  int startFrame = 0;

  // The owner is gone or marked for destruction: the work ends unrun.
  bool OwnerGone() const { return owner.expired() || alive->destroyed; }
  // Added in this frame: it waits for the next.
  bool Waits(int frame) const { return startFrame == frame; }
};

// Calls a copy of fn, since the call may add work to (and so move) the list fn
// lives in.
template <class Fn, class... Args>
void CallCopy(const Fn& fn, Args&&... args) {
  Fn copy = fn;
  copy(std::forward<Args>(args)...);
}

}  // namespace engine
