/*
 * Hands out the one backend pointer set by Install, or a silent backend built on first need while
 * that is null.
 */
#include "engine/audio/AudioBackend.h"

#include "engine/audio/SilentAudioBackend.h"

namespace engine::audio {

namespace {
AudioBackend* gInstalled = nullptr;
}

AudioBackend& AudioBackend::Current() {
  if (gInstalled) return *gInstalled;
  static SilentAudioBackend fallback;
  return fallback;
}

void AudioBackend::Install(AudioBackend* backend) {
  gInstalled = backend;
}

}  // namespace engine::audio
