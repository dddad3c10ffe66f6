/*
 * Advances the game's clocks and measures real frame durations.
 */
#include "engine/Time.h"

#include <algorithm>
#include <thread>

namespace engine {

void Time::Advance(float unscaledDt) {
  // With the default cap, a 2 s step counts as a third of a second and a negative one as 0.
  unscaledDt = std::max(0.0f, std::min(unscaledDt, maximumDeltaTime));
  unscaledDeltaTime = unscaledDt;
  deltaTime = unscaledDt * timeScale;
  time += deltaTime;
  unscaledTime += unscaledDt;
  ++frameCount;
}

RealClockSource::RealClockSource() : last_(std::chrono::steady_clock::now()) {}

float RealClockSource::NextFrame(int targetFrameRate) {
  using namespace std::chrono;
#ifdef __EMSCRIPTEN__
  // The browser's animation callback paces the frames: a page never sleeps.
  (void)targetFrameRate;
#else
  if (targetFrameRate > 0) {
    // Counted from the last frame's end: at 50 frames a second, 12 ms of work leaves 8 ms of
    // sleep.
    const auto due =
        last_ + duration_cast<steady_clock::duration>(duration<double>(1.0 / targetFrameRate));
    std::this_thread::sleep_until(due);
  }
#endif
  const auto now = steady_clock::now();
  const float dt = duration<float>(now - last_).count();
  last_ = now;
  return dt;
}

}  // namespace engine
