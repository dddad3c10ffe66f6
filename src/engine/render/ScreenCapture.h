#pragma once
// A captured frame as 24-bit RGB rows, and PNG files of it.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace engine::render {

struct RgbImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;  // rows top to bottom, 3 bytes a pixel

  bool empty() const { return width <= 0 || height <= 0; }
  const std::uint8_t* At(int x, int y) const {
    return &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) *
                   3];
  }
};

bool SavePng(const RgbImage& image, const std::filesystem::path& file);
// Any picture SDL_image reads, as RGB (alpha dropped); none when unreadable.
std::optional<RgbImage> LoadRgb(const std::filesystem::path& file);

}  // namespace engine::render
