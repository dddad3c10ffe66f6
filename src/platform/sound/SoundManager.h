#pragma once
// Background music and sound effects by name, obeying the settings switches.
// One looping music source; one source per effect, so effects layer.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/SingletonComponent.h"

namespace engine::audio {
class AudioClip;
class AudioSource;
}  // namespace engine::audio

class SoundManager : public engine::SingletonComponent<SoundManager> {
 public:
  enum class BGM : std::int32_t {
    Main = 0,
    EndingNormal = 1,
    EndingGood = 2,
    EndingBad = 3,
    Count = 4
  };
  enum class SE : std::int32_t {
    Splash = 0,
    Select = 1,
    Back = 2,
    Error = 3,
    Page = 4,
    Balloon1 = 5,
    Balloon2 = 6,
    Coin = 7,
    NewGuest = 8,
    NewGuchi = 9,
    NewFood = 10,
    GuestLevelUp = 11,
    Fever = 12,
    Register = 13,
    Talk = 14,
    Welcom = 15,
    Count = 16
  };
  static const char* Name(BGM b);
  static const char* Name(SE s);

  // Clip resource paths, by enumeration value; loaded on first use.
  std::array<std::string, 4> ClipBgms;
  std::array<std::string, 16> ClipSes;

  void PlayBGM(BGM index);
  void StopBGM();
  void PlaySE(SE index);
  // Music and effects stop (before the audio backend is replaced).
  void StopAll();

  // What was requested and played, for tests and the simulator.
  std::vector<SE> playedSe;
  std::vector<BGM> playedBgm;
  // The track started last and not stopped since.
  std::optional<BGM> playingBgm() const { return _playing; }

 protected:
  void Awake() override;

 private:
  std::shared_ptr<engine::audio::AudioClip> Clip(const std::string& path);

  engine::audio::AudioSource* _sourceBgm = nullptr;
  std::array<engine::audio::AudioSource*, 16> _sourceSes = {};
  std::map<std::string, std::shared_ptr<engine::audio::AudioClip>> clips_;
  std::optional<BGM> _playing;
};
