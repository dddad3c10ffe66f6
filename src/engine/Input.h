#pragma once
// Input as the game reads it: the back key, once per frame, and raw pointer
// events for the UI layer to route.

#include <vector>

#include "engine/Math.h"

namespace engine {

struct PointerEvent {
  int pointerId = 0;
  Vec2 position;  // layout units, origin at the centre
  Vec2 delta;     // movement since the previous event of this pointer
};

struct RawPointer {
  enum class Kind { kDown, kMove, kUp } kind = Kind::kDown;
  int pointerId = 0;
  Vec2 position;
};

class Input {
 public:
  // From the platform (or a test): the back key went down.
  void PressBackKey() { backQueued_ = true; }
  void QueuePointer(RawPointer p) { pointerQueue_.push_back(p); }

  // True for the whole frame in which the back key went down.
  bool BackKeyDown() const { return backDown_; }

  void BeginFrame() {
    backDown_ = backQueued_;
    backQueued_ = false;
    pointers_.swap(pointerQueue_);
    pointerQueue_.clear();
  }
  const std::vector<RawPointer>& FramePointers() const { return pointers_; }

 private:
  bool backQueued_ = false;
  bool backDown_ = false;
  std::vector<RawPointer> pointerQueue_, pointers_;
};

}  // namespace engine
