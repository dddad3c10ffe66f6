#pragma once
// One frame of the stall clock: the frame's time, a replayed absence, the pot
// drained by both, and the fever, handed down the counter in one value.

#include <optional>

namespace rules {

// An absence longer than this many whole seconds is replayed in one step.
inline constexpr float RESTORE_GAP = 5.0f;

struct StallStep {
  float dt = 0;            // the frame's own time
  float step = 0;          // dt plus a replayed absence
  float away = 0;          // the replayed absence; 0 on an ordinary frame
  bool isRestore = false;  // this step replays an absence
  float potBefore = 0;     // the pot's served-food seconds before the step
  float potAfter = 0;      // and after it, never below 0
  bool isFever = false;
};

// The step of a frame of dt seconds, given the whole seconds since the stored
// stamp (none when no stamp waits), the pot's served-food seconds and the fever.
StallStep MakeStep(float dt, std::optional<float> gap, float pot, bool fever);

}  // namespace rules
