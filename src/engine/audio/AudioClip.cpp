/*
 * Finds a sound file and works out its length without decoding it. Both factories pass the file to
 * ReadLength, which loads all its bytes, tells the format by its leading marks rather than its
 * extension, and walks WAV chunks or Ogg pages. An unknown format still gives a clip, with length
 * 0.
 */
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/Engine.h"

namespace engine::audio {

namespace {

std::uint32_t Le32(const unsigned char* p) {
  return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
         (std::uint32_t{p[3]} << 24);
}
std::uint64_t Le64(const unsigned char* p) {
  return std::uint64_t{Le32(p)} | (std::uint64_t{Le32(p + 4)} << 32);
}

float WavLength(const std::vector<unsigned char>& d) {
  std::uint32_t byteRate = 0;
  for (size_t at = 12; at + 8 <= d.size();) {
    const std::uint32_t size = Le32(&d[at + 4]);
    // Bytes per second sit 8 bytes into the chunk body; the data size divided by them is the
    // length, so 352800 bytes at 176400 are 2 s.
    if (std::memcmp(&d[at], "fmt ", 4) == 0 && at + 20 <= d.size()) byteRate = Le32(&d[at + 16]);
    if (std::memcmp(&d[at], "data", 4) == 0)
      return byteRate ? static_cast<float>(size) / static_cast<float>(byteRate) : 0;
    at += 8 + size + (size & 1);
  }
  return 0;
}

// Vorbis: the sample rate from the identification header, the sample count
// from the granule position of the last page.
float OggLength(const std::vector<unsigned char>& d) {
  const unsigned char id[] = {1, 'v', 'o', 'r', 'b', 'i', 's'};
  auto hit = std::search(d.begin(), d.end(), std::begin(id), std::end(id));
  // The rate follows the 7-byte mark, a 4-byte version and a 1-byte channel count, so 12 + 4 bytes
  // must be there.
  if (hit == d.end() || static_cast<size_t>(d.end() - hit) < 16) return 0;
  const std::uint32_t rate = Le32(&*(hit + 12));
  if (rate == 0) return 0;
  // Searches backwards so the last page is met first, starting where a 27-byte page header still
  // fits.
  for (size_t at = d.size() >= 27 ? d.size() - 27 : 0;; --at) {
    if (std::memcmp(&d[at], "OggS", 4) == 0) {
      const std::uint64_t granule = Le64(&d[at + 6]);
      // All ones means that no packet ends on this page, so an earlier page is tried.
      if (granule != ~std::uint64_t{0})
        return static_cast<float>(static_cast<double>(granule) / rate);
    }
    if (at == 0) break;
  }
  return 0;
}

}  // namespace

float AudioClip::ReadLength(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return 0;
  std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
  if (d.size() >= 12 && std::memcmp(d.data(), "RIFF", 4) == 0 && std::memcmp(&d[8], "WAVE", 4) == 0)
    return WavLength(d);
  if (d.size() >= 27 && std::memcmp(d.data(), "OggS", 4) == 0) return OggLength(d);
  return 0;
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
  auto file = Engine::Current().resources().Find(path, {".ogg", ".wav"});
  if (!file) return nullptr;
  const float length = ReadLength(*file);
  return std::shared_ptr<AudioClip>(new AudioClip(std::string(path), *file, length));
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::filesystem::path& file) {
  std::error_code ec;
  // The error code overload makes a failed lookup return false instead of throwing.
  if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
  return std::shared_ptr<AudioClip>(new AudioClip(file.stem().string(), file, ReadLength(file)));
}

}  // namespace engine::audio
