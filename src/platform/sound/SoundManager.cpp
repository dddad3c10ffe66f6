/*
 * Plays one music track at a time and layered effects, using the enumeration value as index into
 * the path tables. Awake fills those tables and creates the audio sources, so it has to run before
 * PlayBGM or PlaySE. Both check the saved mute switch and the range, record the request, and fetch
 * the clip through the cache in Clip. Without a save manager nothing is muted.
 */
#include "platform/sound/SoundManager.h"

#include "data/save/SaveManager.h"
#include "engine/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace {
// The order must follow the BGM values. Awake also builds asset paths from these names, so
// renaming one changes the file that is loaded.
constexpr const char* kBgmNames[] = {"Main", "EndingNormal", "EndingGood", "EndingBad"};
constexpr const char* kSeNames[] = {
    "Splash",   "Select",   "Back",    "Error",        "Page",  "Balloon1", "Balloon2", "Coin",
    "NewGuest", "NewGuchi", "NewFood", "GuestLevelUp", "Fever", "Register", "Talk",     "Welcom"};
}  // namespace

const char* SoundManager::Name(BGM b) {
  // Values outside the table, Count included, give "?" instead of reading past its end.
  const auto i = static_cast<int>(b);
  return i >= 0 && i < 4 ? kBgmNames[i] : "?";
}
const char* SoundManager::Name(SE s) {
  const auto i = static_cast<int>(s);
  return i >= 0 && i < 16 ? kSeNames[i] : "?";
}

void SoundManager::Awake() {
  // Replaces the singleton step; the clips are the shipped ones by name.
  for (int i = 0; i < 4; ++i)
    ClipBgms[static_cast<size_t>(i)] = std::string("Audio/BGM/") + kBgmNames[i];
  // An ending marked bittersweet (bgm_id 2) plays slot 2 as it stands, so
  // slot 2 carries the sad piece; nothing asks for slot 3.
  ClipBgms[2] = "Audio/BGM/EndingBad";
  ClipBgms[3] = "Audio/BGM/EndingGood";
  for (int i = 0; i < 16; ++i)
    ClipSes[static_cast<size_t>(i)] = std::string("Audio/SE/") + kSeNames[i];
  _sourceBgm = object().AddComponent<engine::audio::AudioSource>();
  _sourceBgm->loop = true;
  for (auto& s : _sourceSes) s = object().AddComponent<engine::audio::AudioSource>();
}

// A failed load is cached as null too, so a missing path is logged once and not tried again.
std::shared_ptr<engine::audio::AudioClip> SoundManager::Clip(const std::string& path) {
  auto it = clips_.find(path);
  if (it != clips_.end()) return it->second;
  auto clip = engine::audio::AudioClip::Load(path);
  if (!clip) engine::Log::Error("no sound at {}", path);
  clips_.emplace(path, clip);
  return clip;
}

void SoundManager::PlayBGM(BGM index) {
  engine::Log::Debug("PlayBGM={}", Name(index));
  auto* save = Vesk::SaveData::SaveManager::Instance();
  // Returning before _playing changes means a muted request leaves the previous track reported as
  // playing.
  if (save && save->SystemMenu.isBgmDisabled) return;
  const auto i = static_cast<size_t>(index);
  // A negative value becomes huge as size_t, so this one test rejects both ends of the range.
  if (i >= ClipBgms.size()) return;
  playedBgm.push_back(index);
  _playing = index;
  // The path can differ from the logged name: EndingGood (2) logs "EndingGood" but loads
  // Audio/BGM/EndingBad, as set in Awake.
  _sourceBgm->clip = Clip(ClipBgms[i]);
  _sourceBgm->Play();
}

void SoundManager::StopBGM() {
  if (_sourceBgm) _sourceBgm->Stop();
  _playing.reset();
}

void SoundManager::StopAll() {
  StopBGM();
  for (auto* source : _sourceSes)
    if (source) source->Stop();
}

void SoundManager::PlaySE(SE index) {
  auto* save = Vesk::SaveData::SaveManager::Instance();
  if (save && save->SystemMenu.isSeDisabled) return;
  const auto i = static_cast<size_t>(index);
  if (i >= ClipSes.size()) return;
  playedSe.push_back(index);
  // Bounds the record in a long session: the 4097th entry drops the oldest 2048 and leaves 2049.
  if (playedSe.size() > 4096) playedSe.erase(playedSe.begin(), playedSe.begin() + 2048);
  // The request is already in playedSe, so an effect with a missing clip is still recorded.
  if (auto clip = Clip(ClipSes[i])) _sourceSes[i]->PlayOneShot(clip);
}
