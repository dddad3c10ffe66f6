#pragma once
// Bilinear resampling of a picture in place. Destination pixel (x, y) samples
// the source at (x * rx, y * ry), rx = (width - 1) / newWidth and
// ry = (height - 1) / newHeight, between its four neighbours. The working
// rows are class-wide: not reentrant, main thread only.

#include <cstdint>
#include <vector>

#include "engine/render/ScreenCapture.h"

namespace Vesk::SnsModal {

class TextureScale {
 public:
  // tex takes the new size and pixels; a size below 1 leaves it unchanged.
  static void Scale(engine::render::RgbImage& tex, int newWidth, int newHeight);

 private:
  static inline std::vector<std::uint8_t> texColors;
  static inline std::vector<std::uint8_t> newColors;
};

}  // namespace Vesk::SnsModal
