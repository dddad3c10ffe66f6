/*
 * Checks sound from file to voice: clip lengths read from headers, sources driving a backend, and
 * the SDL_mixer backend itself. The helpers write small WAV and Ogg files into a temporary folder,
 * so the fixture's tests need no assets. Those tests install a silent backend, which counts starts
 * and reports volumes while frames of 0.1 s move playback on. The mixer tests open SDL's dummy
 * driver instead and are skipped where that fails; there playback runs in real time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"

using namespace engine;
using namespace engine::audio;
namespace fs = std::filesystem;

namespace {

// Lowest byte first, as RIFF wants on any host: 22050 (0x5622) is written 22 56 00 00.
void Put32(std::ofstream& o, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) o.put(static_cast<char>((v >> (8 * i)) & 0xff));
}
void Put16(std::ofstream& o, std::uint16_t v) {
  o.put(static_cast<char>(v & 0xff));
  o.put(static_cast<char>(v >> 8));
}

// A mono 16-bit tone of the given length.
void WriteWav(const fs::path& file, float seconds, int rate = 22050) {
  // Half a second at 22050 Hz is 11025 samples, thus 22050 bytes of data.
  const auto samples = static_cast<std::uint32_t>(seconds * static_cast<float>(rate));
  std::ofstream o(file, std::ios::binary);
  o.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 44 bytes of header less 8, plus the data.
  Put32(o, 36 + samples * 2);
  o.write("WAVEfmt ", 8);
  Put32(o, 16);
  Put16(o, 1);  // PCM
  Put16(o, 1);
  Put32(o, static_cast<std::uint32_t>(rate));
  // Bytes per second: one channel of two bytes each sample. The next field is the size of one such
  // frame.
  Put32(o, static_cast<std::uint32_t>(rate) * 2);
  Put16(o, 2);
  Put16(o, 16);
  o.write("data", 4);
  Put32(o, samples * 2);
  // The cast goes through int16_t first, since turning a negative float straight into an unsigned
  // type is undefined.
  for (std::uint32_t i = 0; i < samples; ++i)
    Put16(o, static_cast<std::uint16_t>(
                 static_cast<std::int16_t>(8000 * std::sin(static_cast<float>(i) * 0.05f))));
}

// Just the parts of an Ogg Vorbis file its length is read from.
void WriteOggHeaders(const fs::path& file, std::uint32_t rate, std::uint64_t lastGranule) {
  std::ofstream o(file, std::ios::binary);
  auto page = [&](std::uint64_t granule, const std::string& packet) {
    o.write("OggS", 4);
    o.put(0);
    o.put(0);
    for (int i = 0; i < 8; ++i) o.put(static_cast<char>((granule >> (8 * i)) & 0xff));
    o.write("\0\0\0\0\0\0\0\0\0\0\0\0\0", 13);  // serial, sequence, checksum, one segment
    // The size has to fit one byte; the packets here are 30 and 40 bytes.
    o.put(static_cast<char>(packet.size()));
    o << packet;
  };
  // The length is given because the text holds zero bytes, at the first of which a plain C string
  // would end.
  std::string id("\x01vorbis\0\0\0\0\x01", 12);
  for (int i = 0; i < 4; ++i) id.push_back(static_cast<char>((rate >> (8 * i)) & 0xff));
  id.append(14, '\0');
  page(0, id);
  // A middle page with half the position: a reader that stopped here would report 0.75 s, not 1.5
  // s, for the clip below.
  page(lastGranule / 2, std::string(40, 'x'));
  page(lastGranule, std::string(40, 'y'));
}

class AudioTest : public enginetest::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    dir = fs::temp_directory_path() / ("yatai-audio-" + std::to_string(::getpid()));
    fs::create_directories(dir / "Audio");
    WriteWav(dir / "Audio" / "tick.wav", 0.5f);
    AudioBackend::Install(&silent);
  }
  void TearDown() override {
    // The backend is a member installed by plain pointer, so it is taken out before the fixture
    // goes.
    AudioBackend::Install(nullptr);
    EngineFixture::TearDown();
    fs::remove_all(dir);
  }
  fs::path dir;
  SilentAudioBackend silent;
};

TEST_F(AudioTest, ClipLengthComesFromTheHeaders) {
  EXPECT_NEAR(AudioClip::ReadLength(dir / "Audio" / "tick.wav"), 0.5f, 1e-3);
  // The length is the last page's position over the rate: 66150 / 44100 = 1.5 s.
  WriteOggHeaders(dir / "tone.ogg", 44100, 44100 * 3 / 2);
  EXPECT_NEAR(AudioClip::ReadLength(dir / "tone.ogg"), 1.5f, 1e-3);
  std::ofstream(dir / "junk.ogg") << "not a sound";
  // An unreadable file yields length 0, not an exception.
  EXPECT_EQ(AudioClip::ReadLength(dir / "junk.ogg"), 0);

  // Load takes a path under the resource root without extension, while FromFile takes a real file
  // path.
  eng->resources().SetRoot(dir);
  auto clip = AudioClip::Load("Audio/tick");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), "Audio/tick");
  EXPECT_FALSE(AudioClip::Load("Audio/none"));
}

TEST_F(AudioTest, SourcePlaysRestartsLoopsAndLayersOneShots) {
  auto clip = AudioClip::FromFile(dir / "Audio" / "tick.wav");
  auto* src = Root("speaker")->AddComponent<AudioSource>();
  src->clip = clip;
  src->Play();
  EXPECT_TRUE(src->isPlaying());
  Frames(3);    // 0.3 s of 0.5
  src->Play();  // from the start again
  // 0.4 s since the restart, so still playing; without the restart it would be at 0.7 s and over.
  // Two more frames make 0.6 s and end it.
  Frames(4);
  EXPECT_TRUE(src->isPlaying());
  Frames(2);
  EXPECT_FALSE(src->isPlaying());

  src->loop = true;
  src->Play();
  // Two seconds, four times the clip's length, so only looping keeps it alive.
  Frames(20);
  EXPECT_TRUE(src->isPlaying());
  // A one-shot plays over the loop without cutting it; Stop ends both.
  src->PlayOneShot(clip);
  src->PlayOneShot(clip);
  // Three calls of Play and two one-shots; a restart counts as a new start.
  EXPECT_EQ(silent.startCount(), 5u);
  src->Stop();
  EXPECT_FALSE(src->isPlaying());
  Frames(1);
  EXPECT_FALSE(src->isPlaying());

  src->Play();
  src->object().SetActive(false);  // a disabled source is silent
  EXPECT_FALSE(src->isPlaying());
  src->PlayOneShot(clip);
  // The sixth start is the Play before deactivation; the one-shot on the inactive object adds
  // none.
  EXPECT_EQ(silent.startCount(), 6u);
}

TEST_F(AudioTest, VolumeAndMuteReachThePlayingVoice) {
  auto clip = AudioClip::FromFile(dir / "Audio" / "tick.wav");
  auto* src = Root("speaker")->AddComponent<AudioSource>();
  src->clip = clip;
  src->loop = true;
  src->volume = 0.5f;
  src->Play();
  // The silent backend numbers voices from 1.
  EXPECT_FLOAT_EQ(silent.VolumeOf(1), 0.5f);
  src->volume = 0.2f;
  // volume and mute are plain fields, so a change reaches a running voice only when a frame
  // passes.
  Frames(1);
  EXPECT_FLOAT_EQ(silent.VolumeOf(1), 0.2f);
  src->mute = true;
  Frames(1);
  EXPECT_FLOAT_EQ(silent.VolumeOf(1), 0);
}

TEST_F(AudioTest, WithoutAnInstalledBackendSourcesStaySilentAndWork) {
  AudioBackend::Install(nullptr);
  // With nothing installed, Current still returns a usable backend, so sources need no null check.
  EXPECT_TRUE(AudioBackend::Current().silent());
  auto* src = Root("speaker")->AddComponent<AudioSource>();
  src->clip = AudioClip::FromFile(dir / "Audio" / "tick.wav");
  src->Play();
  EXPECT_TRUE(src->isPlaying());
  src->Stop();
  EXPECT_FALSE(src->isPlaying());
}

TEST(MixerAudioBackend, PlaysLayersAndStopsOnSdlMixer) {
  // SDL's dummy driver consumes the sound in real time and plays it nowhere.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto mixer = MixerAudioBackend::Open();
  if (!mixer) GTEST_SKIP() << "SDL_mixer cannot open even the dummy driver here";
  const fs::path file =
      fs::temp_directory_path() / ("yatai-mixer-" + std::to_string(::getpid()) + ".wav");
  WriteWav(file, 0.3f);
  auto clip = AudioClip::FromFile(file);
  ASSERT_TRUE(clip);
  const auto loop = mixer->Play(*clip, true, 1);
  const auto once = mixer->Play(*clip, false, 0.5f);
  ASSERT_NE(loop, 0u);
  ASSERT_NE(once, 0u);
  EXPECT_TRUE(mixer->IsPlaying(loop));
  EXPECT_TRUE(mixer->IsPlaying(once));
  // More than twice the 0.3 s clip, in real time: the single play has ended and the loop has
  // wrapped around.
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  EXPECT_TRUE(mixer->IsPlaying(loop));
  EXPECT_FALSE(mixer->IsPlaying(once));
  mixer->Stop(loop);
  EXPECT_FALSE(mixer->IsPlaying(loop));
  // More voices than channels: the mixer grows.
  std::vector<AudioBackend::Voice> many;
  for (int i = 0; i < 40; ++i) many.push_back(mixer->Play(*clip, true, 0.1f));
  for (auto v : many) EXPECT_TRUE(mixer->IsPlaying(v));
  // A real Ogg Vorbis file of the game, when there is one: decoded and timed.
  std::error_code ec;
  // With the error code a missing folder gives an empty range instead of throwing, so this part is
  // passed over.
  for (const auto& entry :
       fs::recursive_directory_iterator(fs::path(YATAI_TEST_ASSET_DIR) / "Audio", ec)) {
    if (entry.path().extension() != ".ogg") continue;
    auto ogg = AudioClip::FromFile(entry.path());
    ASSERT_TRUE(ogg);
    EXPECT_GT(ogg->length(), 0) << entry.path();
    EXPECT_TRUE(mixer->IsPlaying(mixer->Play(*ogg, true, 0.1f))) << entry.path();
    break;
  }
  mixer.reset();
  fs::remove(file);
}

// Music (a long looping clip) is streamed, one piece at a time: a second
// piece takes over from the first, and each stops as a voice does.
TEST(MixerAudioBackend, LongLoopsStreamOneAtATime) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto mixer = MixerAudioBackend::Open();
  if (!mixer) GTEST_SKIP() << "SDL_mixer cannot open even the dummy driver here";
  const fs::path bgm = fs::path(YATAI_TEST_ASSET_DIR) / "Audio/BGM";
  auto main = AudioClip::FromFile(bgm / "Main.ogg"),
       ending = AudioClip::FromFile(bgm / "EndingGood.ogg");
  ASSERT_TRUE(main && ending);
  // The takeover below depends on the clip being long enough to count as music.
  ASSERT_GE(main->length(), 20);
  const auto first = mixer->Play(*main, true, 0.5f);
  ASSERT_NE(first, 0u);
  EXPECT_TRUE(mixer->IsPlaying(first));
  mixer->SetVolume(first, 0.2f);
  const auto second = mixer->Play(*ending, true, 0.5f);
  EXPECT_FALSE(mixer->IsPlaying(first));
  EXPECT_TRUE(mixer->IsPlaying(second));
  // A stale voice number must not stop the piece that replaced it.
  mixer->Stop(first);  // no longer playing: nothing happens
  EXPECT_TRUE(mixer->IsPlaying(second));
  mixer->Stop(second);
  EXPECT_FALSE(mixer->IsPlaying(second));
}

}  // namespace
