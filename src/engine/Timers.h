#pragma once
// Interval and one-shot timers bound to an object's lifetime.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Scheduled.h"

namespace engine {

class Object;

using TimerId = std::uint64_t;

// Timers count the engine's scaled time (or unscaled, when asked) from the
// frame after the one they are added in. A timer ends when its owner is
// destroyed or it is cancelled; its callback never runs after that. A timer is
// called at most once a frame: a long frame leaves less than one period
// towards the next call instead of a backlog. Callbacks may add and cancel
// timers; timers added by a callback start counting on the next frame.
class TimerRunner {
 public:
  // Calls fn every period seconds, the first call one period from now; a
  // period that is not positive is refused with an error and id 0.
  TimerId Interval(Object& owner, float period, std::function<void()> fn, bool unscaled = false);
  // Calls fn once, delay seconds from now.
  TimerId After(Object& owner, float delay, std::function<void()> fn, bool unscaled = false);
  // The timer's callback is not called again; an unknown id is ignored.
  void Cancel(TimerId id);
  // The engine's frame number, before Tick.
  void BeginFrame(int frame) { frame_ = frame; }
  // Advances every timer by the frame's scaled and unscaled seconds.
  void Tick(float scaledDt, float unscaledDt);
  size_t count() const { return timers_.size(); }

 private:
  struct Entry {
    TimerId id;
    Scheduled slot;
    float period, elapsed;
    bool repeat, unscaled, cancelled;
    std::function<void()> fn;
  };
  TimerId Add(Object& owner, float period, std::function<void()> fn, bool repeat, bool unscaled);
  std::vector<Entry> timers_;
  TimerId nextId_ = 1;
  int frame_ = 0;
};

}  // namespace engine
