#pragma once
// Frame time, as the game reads it, and the sources the loop takes it from.

#include <chrono>

namespace engine {

struct Time {
  float deltaTime = 0;          // scaled, seconds
  float unscaledDeltaTime = 0;  // seconds
  float time = 0;               // scaled seconds since start
  float unscaledTime = 0;
  float timeScale = 1;
  int frameCount = 0;
  int targetFrameRate = 60;
  // A single frame never advances by more than this (a stalled window must
  // not turn into one huge step); the restore of an absence uses the wall clock.
  float maximumDeltaTime = 1.0f / 3.0f;

  void Advance(float unscaledDt);
};

// Where each frame's duration comes from.
class ClockSource {
 public:
  virtual ~ClockSource() = default;
  // Waits as the source requires and returns the frame's duration in seconds.
  virtual float NextFrame(int targetFrameRate) = 0;
};

// Real time: sleeps to the target frame rate.
class RealClockSource : public ClockSource {
 public:
  RealClockSource();
  float NextFrame(int targetFrameRate) override;

 private:
  std::chrono::steady_clock::time_point last_;
};

// Fixed steps, no waiting: tests and the simulator.
class DrivenClockSource : public ClockSource {
 public:
  explicit DrivenClockSource(float dt = 1.0f / 45.0f) : dt_(dt) {}
  void SetStep(float dt) { dt_ = dt; }
  float NextFrame(int) override { return dt_; }

 private:
  float dt_;
};

}  // namespace engine
