/*
 * Shows that the limiter keeps summed sounds under its ceiling, first on made-up tones, then on
 * the game's own effects and music. The second test fetches decoded samples from the mixer, sums
 * them in plain float buffers as overlapping voices, and runs a fresh limiter over each sum.
 * Buffers are interleaved stereo, so positions count frames and indexes count samples.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Limiter.h"
#include "engine/audio/MixerAudioBackend.h"

using namespace engine::audio;
namespace fs = std::filesystem;

namespace {

float Peak(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

// Adds `clip` into `mix` from frame `at`, as the mixer sums its voices.
void AddAt(std::vector<float>& mix, const std::vector<float>& clip, std::size_t at) {
  // Two samples a frame: frame 37 starts at index 74.
  const std::size_t start = at * 2;
  if (mix.size() < start + clip.size()) mix.resize(start + clip.size(), 0.0f);
  for (std::size_t i = 0; i < clip.size(); ++i) mix[start + i] += clip[i];
}

}  // namespace

TEST(Limiter, QuietSignalOnlyTakesTheMasterGainAndLoudOnesStayUnderTheCeiling) {
  Limiter quiet(44100, 2);
  std::vector<float> tone(2 * 4410);
  for (std::size_t i = 0; i < tone.size(); ++i)
    tone[i] = 0.9f * std::sin(static_cast<float>(i) * 0.03f);
  std::vector<float> out = tone;
  // The peak of 0.9 needs no holding down, so each sample is changed by the fixed gain alone.
  quiet.Process(out.data(), out.size() / 2);
  for (std::size_t i = 0; i < tone.size(); ++i)
    ASSERT_FLOAT_EQ(out[i], tone[i] * Limiter::kMasterGain) << i;

  // Eight full-scale voices at once, then silence: held down, then let go.
  Limiter loud(44100, 2);
  // One second in all: 0.1 s of burst, then 0.9 s of silence for the gain to recover in.
  std::vector<float> burst(2 * 44100, 0.0f);
  for (std::size_t i = 0; i < 2 * 4410; ++i)
    burst[i] = 8.0f * std::sin(static_cast<float>(i) * 0.03f);
  loud.Process(burst.data(), burst.size() / 2);
  EXPECT_LE(Peak(burst), Limiter::kCeiling);
  // reduction() is a factor where 1 means no reduction; it nears 1 again but has not quite reached
  // it.
  EXPECT_LT(loud.reduction(), 1.0f);
  EXPECT_GT(loud.reduction(), 0.99f) << "the gain comes back within a second of quiet";
}

TEST(MixHeadroom, TheLoudestEffectsTogetherNeverClip) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto mixer = MixerAudioBackend::Open();
  if (!mixer) GTEST_SKIP() << "SDL_mixer cannot open even the dummy driver here";
  ASSERT_EQ(mixer->channels(), 2);

  std::vector<std::vector<float>> effects;
  for (const auto& entry : fs::directory_iterator(fs::path(YATAI_TEST_ASSET_DIR) / "Audio/SE")) {
    auto clip = AudioClip::FromFile(entry.path());
    ASSERT_TRUE(clip) << entry.path();
    effects.push_back(mixer->Samples(*clip));
    ASSERT_FALSE(effects.back().empty()) << entry.path();
  }
  ASSERT_GE(effects.size(), 6u);
  std::sort(effects.begin(), effects.end(),
            [](const auto& a, const auto& b) { return Peak(a) > Peak(b); });
  auto music = AudioClip::FromFile(fs::path(YATAI_TEST_ASSET_DIR) / "Audio/BGM/Main.ogg");
  ASSERT_TRUE(music);
  std::vector<float> bgm = mixer->Samples(*music);
  // Channels times rate times two seconds: 176400 samples at 44100 Hz. A shorter piece stays as it
  // is.
  bgm.resize(std::min(bgm.size(), static_cast<std::size_t>(2 * mixer->rate() * 2)));

  // The six loudest at once over the music, and the same six a few frames
  // apart (peaks then meet at other moments).
  const std::size_t stagger[] = {0, 37, 441, 2205};
  for (std::size_t step : stagger) {
    std::vector<float> mix = bgm;
    // At a step of 2205 the sixth effect starts at frame 11025, a quarter second in at 44100 Hz.
    for (std::size_t i = 0; i < 6; ++i) AddAt(mix, effects[i], i * step);
    const float raw = Peak(mix);
    // Proves the case is hard enough; a sum that stayed under 1 would say nothing about the
    // limiter.
    EXPECT_GT(raw, 1.0f) << "the overlap would clip without headroom (stagger " << step << ")";
    Limiter limiter(mixer->rate(), 2);
    limiter.Process(mix.data(), mix.size() / 2);
    EXPECT_LE(Peak(mix), Limiter::kCeiling) << "stagger " << step;
  }
}
