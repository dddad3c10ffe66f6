/*
 * Resizes an RGB picture by blending, for every destination pixel and channel, the four source
 * pixels around its sample point. The old pixels are copied to one shared buffer and the result is
 * built in another, so the picture itself changes only at the end.
 */
#include "services/share/TextureScale.h"

#include <cmath>

namespace Vesk::SnsModal {

void TextureScale::Scale(engine::render::RgbImage& tex, int newWidth, int newHeight) {
  if (tex.empty() || newWidth < 1 || newHeight < 1) return;
  texColors = tex.pixels;
  newColors.assign(static_cast<size_t>(newWidth) * static_cast<size_t>(newHeight) * 3, 0);
  const int w = tex.width, h = tex.height;
  // From 5 columns to 2, rx is 4 / 2 = 2, so columns 0 and 2 are sampled.
  const float rx = static_cast<float>(w - 1) / static_cast<float>(newWidth);
  const float ry = static_cast<float>(h - 1) / static_cast<float>(newHeight);
  auto at = [w](int x, int y, int c) {
    return static_cast<float>(
        texColors[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3 +
                  static_cast<size_t>(c)]);
  };
  for (int y = 0; y < newHeight; ++y) {
    const float sy = static_cast<float>(y) * ry;
    const int y0 = static_cast<int>(std::floor(sy));
    // In a source one pixel high y0 + 1 would lie past the end; the clamp makes both rows the
    // same.
    const int y1 = std::min(y0 + 1, h - 1);
    const float fy = sy - static_cast<float>(y0);
    for (int x = 0; x < newWidth; ++x) {
      const float sx = static_cast<float>(x) * rx;
      const int x0 = static_cast<int>(std::floor(sx));
      const int x1 = std::min(x0 + 1, w - 1);
      const float fx = sx - static_cast<float>(x0);
      for (int c = 0; c < 3; ++c) {
        const float top = at(x0, y0, c) + (at(x1, y0, c) - at(x0, y0, c)) * fx;
        const float bottom = at(x0, y1, c) + (at(x1, y1, c) - at(x0, y1, c)) * fx;
        const float v = top + (bottom - top) * fy;
        newColors[(static_cast<size_t>(y) * static_cast<size_t>(newWidth) +
                   static_cast<size_t>(x)) *
                      3 +
                  static_cast<size_t>(c)] = static_cast<std::uint8_t>(std::lround(v));
      }
    }
  }
  tex.width = newWidth;
  tex.height = newHeight;
  tex.pixels = newColors;
}

}  // namespace Vesk::SnsModal
