#pragma once
// What plays the sounds. The game talks to audio sources; they talk to the
// backend in use: SDL_mixer when there is an audio device, else a silent
// one that plays nothing but keeps time, so the game never fails for want
// of sound.

#include <cstdint>

namespace engine::audio {

class AudioClip;

class AudioBackend {
 public:
  using Voice = std::uint64_t;  // 0: none

  virtual ~AudioBackend() = default;
  virtual Voice Play(const AudioClip& clip, bool loop, float volume) = 0;
  virtual void Stop(Voice voice) = 0;
  virtual bool IsPlaying(Voice voice) const = 0;
  virtual void SetVolume(Voice voice, float volume) = 0;
  // The app went to the background (true) or came back.
  virtual void SetPaused(bool paused) = 0;
  virtual bool silent() const = 0;

  // The installed backend, else a process-wide silent one.
  static AudioBackend& Current();
  // Null goes back to silence. The caller keeps the backend alive while installed.
  static void Install(AudioBackend* backend);
};

}  // namespace engine::audio
