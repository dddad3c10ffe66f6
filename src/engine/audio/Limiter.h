#pragma once
// Headroom for the mix. The mixer adds voices in floating point, so several
// effects at once can go past full scale; the limiter turns the sum down by a
// fixed master gain, then holds every sample under the ceiling with an
// instant attack and a smooth release, so an overlap gets quieter for a
// moment instead of clipping.

#include <cstddef>

namespace engine::audio {

class Limiter {
 public:
  static constexpr float kMasterGain = 0.7f;  // about -3 dB: two effects rarely need limiting
  static constexpr float kCeiling = 0.95f;    // highest sample the device is given
  static constexpr float kReleaseSeconds = 0.12f;

  Limiter(int sampleRate, int channels, float gain = kMasterGain, float ceiling = kCeiling);

  // Processes `frames` interleaved frames in place.
  void Process(float* samples, std::size_t frames);

  // The limiter's own gain now: 1 when nothing is being held down.
  float reduction() const { return envelope_; }

 private:
  int channels_;
  float gain_;
  float ceiling_;
  float release_;  // share of the way back to full gain per frame
  float envelope_ = 1;
};

}  // namespace engine::audio
