#pragma once
// Input as the game reads it: the back key, once per frame, raw pointer
// events for the UI layer to route, the mouse wheel and the arrow keys.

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

struct WheelEvent {
  Vec2 position;  // layout units, where the pointer was
  Vec2 delta;     // notches; y > 0 away from the user, x > 0 to the right
};

class Input {
 public:
  // From the platform (or a test): the back key went down.
  void PressBackKey() { backQueued_ = true; }
  void QueuePointer(RawPointer p) { pointerQueue_.push_back(p); }
  void QueueWheel(WheelEvent w) { wheelQueue_.push_back(w); }
  // -1 for the left arrow key, +1 for the right one.
  void PressArrow(int direction) { arrowQueued_ += direction; }

  // True for the whole frame in which the back key went down.
  bool BackKeyDown() const { return backDown_; }

  void BeginFrame() {
    backDown_ = backQueued_;
    backQueued_ = false;
    pointers_.swap(pointerQueue_);
    pointerQueue_.clear();
    wheels_.swap(wheelQueue_);
    wheelQueue_.clear();
    arrow_ = arrowQueued_;
    arrowQueued_ = 0;
  }
  const std::vector<RawPointer>& FramePointers() const { return pointers_; }
  const std::vector<WheelEvent>& FrameWheels() const { return wheels_; }
  // The arrow keys of this frame, summed: below 0 left, above 0 right.
  int FrameArrow() const { return arrow_; }

 private:
  bool backQueued_ = false;
  bool backDown_ = false;
  std::vector<RawPointer> pointerQueue_, pointers_;
  std::vector<WheelEvent> wheelQueue_, wheels_;
  int arrowQueued_ = 0, arrow_ = 0;
};

}  // namespace engine
