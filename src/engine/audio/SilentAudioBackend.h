#pragma once
// Plays nothing. A voice lasts its clip's length on the engine's unscaled
// time (a looping one until stopped), so code that waits for a sound to end
// behaves as with sound. It remembers the last clips started, for tests.

#include <deque>
#include <map>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine::audio {

class SilentAudioBackend : public AudioBackend {
 public:
  Voice Play(const AudioClip& clip, bool loop, float volume) override;
  void Stop(Voice voice) override { voices_.erase(voice); }
  bool IsPlaying(Voice voice) const override;
  void SetVolume(Voice voice, float volume) override;
  void SetPaused(bool) override {}
  bool silent() const override { return true; }

  // Names of the clips started, oldest first (the last 64).
  const std::deque<std::string>& started() const { return started_; }
  std::uint64_t startCount() const { return startCount_; }
  float VolumeOf(Voice voice) const;

 private:
  struct VoiceState {
    double start;
    float length;
    bool loop;
    float volume;
  };
  static double Now();
  std::map<Voice, VoiceState> voices_;
  Voice next_ = 1;
  std::deque<std::string> started_;
  std::uint64_t startCount_ = 0;
};

}  // namespace engine::audio
