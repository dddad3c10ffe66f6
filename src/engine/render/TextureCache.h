#pragma once
// Pictures as textures. An SVG is rasterized at its native size times the
// display scale, so it stays sharp as the window grows (a new scale
// rasterizes again); a PNG is loaded as it is. Textures unused for a while
// are released.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/Math.h"
#include "engine/render/Canvas.h"

namespace engine::render {

struct Picture {
  CanvasImage* image = nullptr;  // null: the file could not be read
  int width = 0, height = 0;     // pixels
};

class TextureCache {
 public:
  explicit TextureCache(Canvas& canvas);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  const Picture& Get(const std::filesystem::path& file, Vec2 nativeSize, float pixelsPerUnit);
  void EndFrame();
  void Clear();

  int keepFrames = 600;
  std::uint64_t loads() const { return loads_; }
  size_t size() const { return entries_.size(); }
  // Pixel memory held by the textures, in bytes.
  size_t bytes() const { return bytes_; }

 private:
  struct Entry {
    std::unique_ptr<CanvasImage> image;
    Picture picture;
    std::uint64_t lastUsed = 0;
  };
  Entry Load(const std::filesystem::path& file, int width, int height);

  Canvas& canvas_;
  std::unordered_map<std::string, Entry> entries_;
  std::string key_;
  std::uint64_t frame_ = 0, loads_ = 0;
  size_t bytes_ = 0;
};

}  // namespace engine::render
