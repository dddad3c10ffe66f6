#pragma once
// A sound file (OGG Vorbis or WAV) addressed by resource path. The samples
// are decoded by the backend that plays it; the clip itself only knows its
// file and its length (read from the file's headers, so it is known even
// when nothing can be heard).

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine::audio {

class AudioClip {
 public:
  // Under the current engine's asset root; null when there is no such asset.
  static std::shared_ptr<AudioClip> Load(std::string_view path);
  // A file outside the resources; null when it does not exist.
  static std::shared_ptr<AudioClip> FromFile(const std::filesystem::path& file);

  const std::string& name() const { return name_; }
  const std::filesystem::path& file() const { return file_; }
  // Seconds; 0 when the headers could not be read.
  float length() const { return length_; }

  // The length of a WAV or OGG Vorbis file from its headers.
  static float ReadLength(const std::filesystem::path& file);

 private:
  AudioClip(std::string name, std::filesystem::path file, float length)
      : name_(std::move(name)), file_(std::move(file)), length_(length) {}
  std::string name_;
  std::filesystem::path file_;
  float length_;
};

}  // namespace engine::audio
