/*
 * Counts time up per timer and calls its function once the period is reached. Cancelled, finished
 * and ownerless timers are only marked, then erased after the pass, so a callback may add or
 * cancel timers while Tick walks by index.
 */
#include "engine/Timers.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/Check.h"
#include "engine/Object.h"

namespace engine {

TimerId TimerRunner::Add(Object& owner, float period, std::function<void()> fn, bool repeat,
                         bool unscaled) {
  timers_.push_back(
      {nextId_, {owner.life(), frame_}, period, 0, repeat, unscaled, false, std::move(fn)});
  return nextId_++;
}

TimerId TimerRunner::Interval(Object& owner, float period, std::function<void()> fn,
                              bool unscaled) {
  // A period of 0 would call fn every frame, which no caller means.
  YATAI_FAIL_COND_V_MSG(!(period > 0), 0,
                        fmt::format("interval period {} is not positive", period));
  return Add(owner, period, std::move(fn), true, unscaled);
}

TimerId TimerRunner::After(Object& owner, float delay, std::function<void()> fn, bool unscaled) {
  // A delay of 0 is accepted here: it fires on the first Tick after the frame it was added in.
  return Add(owner, delay, std::move(fn), false, unscaled);
}

void TimerRunner::Cancel(TimerId id) {
  for (auto& t : timers_)
    if (t.id == id) t.cancelled = true;
}

void TimerRunner::Tick(float scaledDt, float unscaledDt) {
  const size_t n = timers_.size();
  for (size_t i = 0; i < n; ++i) {
    if (timers_[i].cancelled || timers_[i].slot.Waits(frame_)) continue;
    if (timers_[i].slot.OwnerGone()) {
      timers_[i].cancelled = true;
      continue;
    }
    Entry& t = timers_[i];
    t.elapsed += t.unscaled ? unscaledDt : scaledDt;
    // For a period of 1 and 2.5 elapsed, 1.5 is left over and cut to 0.999, so the next call comes
    // almost at once but only one is owed.
    if (t.elapsed < t.period) continue;
    // One call a frame; a long frame does not queue a backlog of calls.
    t.elapsed = t.period > 0 ? std::min(t.elapsed - t.period, t.period * 0.999f) : 0;
    if (!t.repeat) t.cancelled = true;
    // Last use of t in the pass: the call may grow timers_ and leave the reference dangling.
    CallCopy(t.fn);
  }
  std::erase_if(timers_, [](const Entry& t) { return t.cancelled; });
}

}  // namespace engine
