/*
 * Starts and stops voices on the current backend and keeps their ids: one for the main clip and a
 * list for one-shots. Play replaces only the main voice; Update sends volume and mute to the
 * voices when either differs from what was last applied.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"

namespace engine::audio {

void AudioSource::Awake() {
  if (playOnAwake && clip) Play();
}

void AudioSource::Play() {
  AudioBackend& b = AudioBackend::Current();
  if (main_) b.Stop(main_);
  main_ = 0;
  if (!clip || !isActiveAndEnabled()) return;
  main_ = b.Play(*clip, loop, Effective(1));
  appliedVolume_ = volume;
  appliedMute_ = mute;
}

void AudioSource::Stop() {
  AudioBackend& b = AudioBackend::Current();
  if (main_) b.Stop(main_);
  main_ = 0;
  for (const Shot& s : shots_) b.Stop(s.voice);
  shots_.clear();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  if (!oneShot || !isActiveAndEnabled()) return;
  AudioBackend& b = AudioBackend::Current();
  // Finished one-shots are dropped here, so the list does not keep growing with each call.
  std::erase_if(shots_, [&b](const Shot& s) { return !b.IsPlaying(s.voice); });
  if (const auto v = b.Play(*oneShot, false, Effective(volumeScale)))
    shots_.push_back({v, volumeScale});
}

bool AudioSource::isPlaying() const {
  const AudioBackend& b = AudioBackend::Current();
  if (main_ && b.IsPlaying(main_)) return true;
  for (const Shot& s : shots_)
    if (b.IsPlaying(s.voice)) return true;
  return false;
}

void AudioSource::Update() {
  if (volume == appliedVolume_ && mute == appliedMute_) return;
  appliedVolume_ = volume;
  appliedMute_ = mute;
  AudioBackend& b = AudioBackend::Current();
  if (main_) b.SetVolume(main_, Effective(1));
  // Each one-shot keeps its own scale, so a volume of 0.5 and a scale of 0.4 give 0.2.
  for (const Shot& s : shots_) b.SetVolume(s.voice, Effective(s.scale));
}

}  // namespace engine::audio
