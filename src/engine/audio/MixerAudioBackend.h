#pragma once
// Sound through SDL_mixer. Each voice is a mixer channel; clips are decoded
// once and shared. Open gives null when there is no audio device.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine::audio {

class MixerAudioBackend : public AudioBackend {
 public:
  static std::unique_ptr<MixerAudioBackend> Open();
  ~MixerAudioBackend() override;

  Voice Play(const AudioClip& clip, bool loop, float volume) override;
  void Stop(Voice voice) override;
  bool IsPlaying(Voice voice) const override;
  void SetVolume(Voice voice, float volume) override;
  void SetPaused(bool paused) override;
  bool silent() const override { return false; }

 private:
  MixerAudioBackend() = default;
  Mix_Chunk* Chunk(const AudioClip& clip);
  // The channel of a voice still playing on it, else -1.
  int ChannelOf(Voice voice) const;

  std::map<std::string, Mix_Chunk*> chunks_;
  std::vector<Voice> owner_;  // by channel: the voice last started there
  Voice next_ = 1;
};

}  // namespace engine::audio
