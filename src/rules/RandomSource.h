#pragma once
// The draws the rules make, so a test can pick them and a game seeds one source.

namespace rules {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A uniform integer in [min, max); min when max <= min.
  virtual int Range(int min, int max) = 0;
};

}  // namespace rules
