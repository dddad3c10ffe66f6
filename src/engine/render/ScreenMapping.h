#pragma once
// From the portrait reference layout (640 x 1136 units, origin at the
// centre, y up) to output pixels (origin top-left, y down): the layout is
// scaled to fit and letterboxed.

#include "engine/Math.h"

namespace engine::render {

inline constexpr float kLayoutWidth = 640;
inline constexpr float kLayoutHeight = 1136;

struct ScreenMapping {
  int pixelWidth = static_cast<int>(kLayoutWidth);
  int pixelHeight = static_cast<int>(kLayoutHeight);
  float scale = 1;                 // pixels per layout unit
  float offsetX = 0, offsetY = 0;  // the layout's top-left corner in pixels

  static ScreenMapping Fit(int pixelWidth, int pixelHeight);

  Vec2 ToPixels(Vec2 layout) const {
    return {offsetX + (layout.x + kLayoutWidth / 2) * scale,
            offsetY + (kLayoutHeight / 2 - layout.y) * scale};
  }
  Vec2 ToLayout(Vec2 pixels) const {
    return {(pixels.x - offsetX) / scale - kLayoutWidth / 2,
            kLayoutHeight / 2 - (pixels.y - offsetY) / scale};
  }
  // Layout space to pixels as an affine map.
  Affine2 Matrix() const {
    return {scale,
            0,
            0,
            -scale,
            offsetX + kLayoutWidth / 2 * scale,
            offsetY + kLayoutHeight / 2 * scale};
  }
};

inline ScreenMapping ScreenMapping::Fit(int w, int h) {
  ScreenMapping m;
  m.pixelWidth = w;
  m.pixelHeight = h;
  const float sx = static_cast<float>(w) / kLayoutWidth, sy = static_cast<float>(h) / kLayoutHeight;
  m.scale = sx < sy ? sx : sy;
  if (m.scale <= 0) m.scale = 1;
  m.offsetX = (static_cast<float>(w) - kLayoutWidth * m.scale) / 2;
  m.offsetY = (static_cast<float>(h) - kLayoutHeight * m.scale) / 2;
  return m;
}

}  // namespace engine::render
