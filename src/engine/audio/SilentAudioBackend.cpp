/*
 * Answers every question about a voice from a map of start times, lengths and volumes. Nothing
 * ends a voice when its time is up: IsPlaying compares the clock with the stored start, and the
 * next Play sweeps expired entries out.
 */
#include "engine/audio/SilentAudioBackend.h"

#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"

namespace engine::audio {

// While there is no current engine the clock reads 0.
double SilentAudioBackend::Now() {
  Engine* e = Engine::CurrentOrNull();
  return e ? static_cast<double>(e->time().unscaledTime) : 0.0;
}

AudioBackend::Voice SilentAudioBackend::Play(const AudioClip& clip, bool loop, float volume) {
  // Finished voices go here, so the map stays small.
  for (auto it = voices_.begin(); it != voices_.end();)
    it = IsPlaying(it->first) ? std::next(it) : voices_.erase(it);
  const Voice v = next_++;
  voices_[v] = {Now(), clip.length(), loop, volume};
  started_.push_back(clip.name());
  if (started_.size() > 64) started_.pop_front();
  ++startCount_;
  return v;
}

bool SilentAudioBackend::IsPlaying(Voice voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return false;
  const VoiceState& s = it->second;
  // A 3 s clip started at 10 s stops counting as playing once the clock reads 13.
  return s.loop || Now() - s.start < s.length;
}

void SilentAudioBackend::SetVolume(Voice voice, float volume) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

float SilentAudioBackend::VolumeOf(Voice voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? 0 : it->second.volume;
}

}  // namespace engine::audio
