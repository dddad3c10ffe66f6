/*
 * Builds one frame's step, folding a long absence into it.
 */
#include "rules/StallStep.h"

#include <algorithm>

namespace rules {

StallStep MakeStep(float dt, std::optional<float> gap, float pot, bool fever) {
  StallStep s;
  s.dt = s.step = dt;
  // A gap of exactly 5 is ignored; with dt 0.5, gap 6 and pot 4, step is 6.5 and potAfter 0.
  if (gap && *gap > RESTORE_GAP) {
    s.step = dt + *gap;
    s.away = *gap;
    s.isRestore = true;
  }
  s.potBefore = pot;
  s.potAfter = std::max(0.0f, pot - s.step);
  s.isFever = fever;
  return s;
}

}  // namespace rules
