#pragma once
// Plays clips on its object: Play starts the clip from its beginning
// (looping if set), PlayOneShot layers a clip over whatever plays, Stop
// silences both. Disabling the source stops it.

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/audio/AudioBackend.h"

namespace engine::audio {

class AudioClip;

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  float volume = 1;
  bool mute = false;
  bool playOnAwake = false;

  void Play();
  void Stop();
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
  // The clip or a one-shot is still sounding.
  bool isPlaying() const;

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override { Stop(); }

 private:
  float Effective(float scale) const { return mute ? 0 : volume * scale; }
  AudioBackend::Voice main_ = 0;
  struct Shot {
    AudioBackend::Voice voice;
    float scale;
  };
  std::vector<Shot> shots_;
  float appliedVolume_ = 1;
  bool appliedMute_ = false;
};

}  // namespace engine::audio
