#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

Limiter::Limiter(int sampleRate, int channels, float gain, float ceiling)
    : channels_(std::max(1, channels)),
      gain_(gain),
      ceiling_(ceiling),
      release_(1.0f -
               std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(std::max(1, sampleRate))))) {}

void Limiter::Process(float* samples, std::size_t frames) {
  for (std::size_t f = 0; f < frames; ++f) {
    float* frame = samples + f * static_cast<std::size_t>(channels_);
    float peak = 0;
    for (int c = 0; c < channels_; ++c) peak = std::max(peak, std::fabs(frame[c]) * gain_);
    const float needed = peak > ceiling_ ? ceiling_ / peak : 1.0f;
    // Down at once, so no sample passes the ceiling; back up slowly, so no pumping.
    envelope_ = needed < envelope_ ? needed : envelope_ + (needed - envelope_) * release_;
    const float k = gain_ * envelope_;
    // The clamp only catches rounding in ceiling / peak * peak.
    for (int c = 0; c < channels_; ++c) frame[c] = std::clamp(frame[c] * k, -ceiling_, ceiling_);
  }
}

}  // namespace engine::audio
