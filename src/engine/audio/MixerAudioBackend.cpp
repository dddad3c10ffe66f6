#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#ifndef __EMSCRIPTEN__
#include <alsa/asoundlib.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/Log.h"
#include "engine/audio/AudioClip.h"

namespace engine::audio {

namespace {
constexpr int kInitialChannels = 32;
constexpr float kStreamedSeconds = 20;

int MixVolume(float v) {
  return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

#ifndef __EMSCRIPTEN__
// ALSA writes every failed probe to stderr; a machine without a sound card is
// not an error for the game, so its messages go to the log file, below info.
// Opening the device probes dozens of configurations: those messages are
// counted and summed up in one line (with the first), later ones logged each.
struct AlsaProbe {
  bool opening = false;
  int count = 0;
  std::string first;
};
AlsaProbe alsaProbe;

void AlsaToLog(const char* file, int line, const char* function, int err, const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  const std::string message =
      fmt::format("{}:{} ({}): {}{}{}", file ? file : "?", line, function ? function : "?", text,
                  err ? ": " : "", err ? snd_strerror(err) : "");
  if (alsaProbe.opening) {
    if (alsaProbe.count++ == 0) alsaProbe.first = message;
    return;
  }
  Log::Get().debug("ALSA {}", message);
}

// Counts ALSA's messages for as long as it lives, then logs them in one line.
class AlsaProbeSummary {
 public:
  AlsaProbeSummary() { alsaProbe = {true, 0, {}}; }
  ~AlsaProbeSummary() {
    alsaProbe.opening = false;
    if (alsaProbe.count == 1)
      Log::Get().debug("ALSA {}", alsaProbe.first);
    else if (alsaProbe.count > 1)
      Log::Get().debug("ALSA: {} messages while opening the sound device, the first: {}",
                       alsaProbe.count, alsaProbe.first);
  }
  AlsaProbeSummary(const AlsaProbeSummary&) = delete;
  AlsaProbeSummary& operator=(const AlsaProbeSummary&) = delete;
};
#endif

void LimitMix(void* limiter, Uint8* stream, int bytes) {
  auto* l = static_cast<Limiter*>(limiter);
  const int frameBytes = static_cast<int>(sizeof(float)) * 2;
  l->Process(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes / frameBytes));
}
}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open() {
  // SDL loads the same libasound, so the handler covers its probes too.
#ifndef __EMSCRIPTEN__
  snd_lib_error_set_handler(AlsaToLog);
  const AlsaProbeSummary summary;
#endif
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Debug("no audio ({}): the game plays silently", SDL_GetError());
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);
  // Float, so that a sum of voices past full scale reaches the limiter intact.
  if (Mix_OpenAudio(44100, AUDIO_F32SYS, 2, 1024) != 0) {
    Log::Debug("no audio device ({}): the game plays silently", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<MixerAudioBackend> b(new MixerAudioBackend());
  b->owner_.assign(static_cast<size_t>(Mix_AllocateChannels(kInitialChannels)), 0);
  Uint16 format = 0;
  Mix_QuerySpec(&b->rate_, &format, &b->channels_);
  if (format == AUDIO_F32SYS && b->channels_ == 2) {
    b->limiter_ = std::make_unique<Limiter>(b->rate_, b->channels_);
    Mix_SetPostMix(LimitMix, b->limiter_.get());
  } else {
    Log::Error("audio mix is not float stereo; playing without the limiter");
  }
  return b;
}

MixerAudioBackend::~MixerAudioBackend() {
  Mix_SetPostMix(nullptr, nullptr);
  StopMusic();
  Mix_HaltChannel(-1);
  for (auto& [file, chunk] : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::Chunk(const AudioClip& clip) {
  const std::string key = clip.file().string();
  if (auto it = chunks_.find(key); it != chunks_.end()) return it->second;
  Mix_Chunk* c = Mix_LoadWAV(key.c_str());
  if (!c) Log::Error("cannot read sound {}: {}", key, Mix_GetError());
  chunks_[key] = c;
  return c;
}

std::vector<float> MixerAudioBackend::Samples(const AudioClip& clip) {
  if (!limiter_) return {};  // the mix is not float
  const Mix_Chunk* chunk = Chunk(clip);
  if (!chunk || !chunk->abuf) return {};
  const auto* f = reinterpret_cast<const float*>(chunk->abuf);
  return std::vector<float>(f, f + chunk->alen / sizeof(float));
}

void MixerAudioBackend::StopMusic() {
  if (!music_) return;
  Mix_HaltMusic();
  Mix_FreeMusic(music_);
  music_ = nullptr;
  musicVoice_ = 0;
}

AudioBackend::Voice MixerAudioBackend::Play(const AudioClip& clip, bool loop, float volume) {
  // A long looping clip is music: streamed from its file, one at a time,
  // rather than held decoded (a minute and a half of float stereo is 32 MB).
  if (loop && clip.length() >= kStreamedSeconds) {
    StopMusic();
    music_ = Mix_LoadMUS(clip.file().c_str());
    if (!music_) {
      Log::Error("cannot read music {}: {}", clip.file().string(), Mix_GetError());
      return 0;
    }
    Mix_VolumeMusic(MixVolume(volume));
    if (Mix_PlayMusic(music_, -1) != 0) {
      StopMusic();
      return 0;
    }
    if (paused_) Mix_PauseMusic();
    return musicVoice_ = next_++;
  }
  Mix_Chunk* chunk = Chunk(clip);
  if (!chunk) return 0;
  int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (ch < 0) {  // every channel busy: add more
    owner_.resize(static_cast<size_t>(Mix_AllocateChannels(static_cast<int>(owner_.size()) * 2)),
                  0);
    ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  }
  if (ch < 0 || static_cast<size_t>(ch) >= owner_.size()) return 0;
  Mix_Volume(ch, MixVolume(volume));
  const Voice v = next_++;
  owner_[static_cast<size_t>(ch)] = v;
  return v;
}

int MixerAudioBackend::ChannelOf(Voice voice) const {
  if (voice == 0) return -1;
  for (size_t ch = 0; ch < owner_.size(); ++ch)
    if (owner_[ch] == voice) return Mix_Playing(static_cast<int>(ch)) ? static_cast<int>(ch) : -1;
  return -1;
}

void MixerAudioBackend::Stop(Voice voice) {
  if (voice != 0 && voice == musicVoice_) return StopMusic();
  if (const int ch = ChannelOf(voice); ch >= 0) Mix_HaltChannel(ch);
}

bool MixerAudioBackend::IsPlaying(Voice voice) const {
  if (voice != 0 && voice == musicVoice_) return Mix_PlayingMusic() != 0;
  return ChannelOf(voice) >= 0;
}

void MixerAudioBackend::SetVolume(Voice voice, float volume) {
  if (voice != 0 && voice == musicVoice_) {
    Mix_VolumeMusic(MixVolume(volume));
    return;
  }
  if (const int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, MixVolume(volume));
}

void MixerAudioBackend::SetPaused(bool paused) {
  paused_ = paused;
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

}  // namespace engine::audio
