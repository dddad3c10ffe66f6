#pragma once
// Sound through SDL_mixer. Each voice is a mixer channel; clips are decoded
// once and shared. A looping clip of 20 s or more (the music) is streamed
// from its file instead, one at a time: starting another such clip stops it.
// Open gives null when there is no audio device. The mix is made in floating
// point and passes through a Limiter before the device.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/Limiter.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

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

  // The clip decoded as the mixer holds it: interleaved float frames of
  // channels() at rate(); empty when the file cannot be read or the mix is
  // not float.
  std::vector<float> Samples(const AudioClip& clip);
  int rate() const { return rate_; }
  int channels() const { return channels_; }

 private:
  MixerAudioBackend() = default;
  Mix_Chunk* Chunk(const AudioClip& clip);
  // The channel of a voice still playing on it, else -1.
  int ChannelOf(Voice voice) const;
  void StopMusic();

  int rate_ = 44100;
  int channels_ = 2;
  std::unique_ptr<Limiter> limiter_;  // runs on the audio thread only
  std::map<std::string, Mix_Chunk*> chunks_;
  std::vector<Voice> owner_;  // by channel: the voice last started there
  Voice next_ = 1;
  Mix_Music* music_ = nullptr;
  Voice musicVoice_ = 0;
  bool paused_ = false;
};

}  // namespace engine::audio
