#pragma once
// The engine's own software rasterizer: premultiplied ARGB pictures blended
// into a frame in memory, with tints, alpha, clipping, and bilinear sampling
// for scaled or rotated quads. Pictures drawn at their own size are copied
// pixel for pixel. With a window, Present copies the frame to it.

#include <cstdint>
#include <vector>

#include "engine/render/Canvas.h"

typedef struct SDL_Window SDL_Window;

namespace engine::render {

class SoftwareCanvas : public Canvas {
 public:
  SoftwareCanvas(int width, int height, SDL_Window* window = nullptr);

  std::unique_ptr<CanvasImage> CreateImage(SDL_Surface* surface) override;
  void OutputSize(int& w, int& h) override;
  void Clear(Color c) override;
  void SetClip(const PixelRect* clip) override;
  void Fill(const Affine2& m, float x0, float y0, float x1, float y1, Color c) override;
  void Draw(const CanvasImage& image, float u0, float v0, float u1, float v1, const Affine2& m,
            float x0, float y0, float x1, float y1, Color c) override;
  RgbImage ReadPixels() override;
  void Present() override;

 private:
  void Resize(int w, int h);
  // The pixel box of the mapped rectangle, clipped; false when empty.
  bool Box(const Affine2& m, float x0, float y0, float x1, float y1, int& px0, int& py0, int& px1,
           int& py1) const;

  // The bilinear samples of one stretched or turned draw, by picture, mapping
  // and pixel box; spans holds each row's xa, the longest opaque run
  // [oa, ob) and xb.
  struct Resampled {
    std::uint64_t image = 0;
    float key[10] = {};
    int px0 = 0, py0 = 0, px1 = 0, py1 = 0;
    std::vector<int> spans;
    std::vector<std::uint32_t> samples;
    std::uint64_t used = 0;
  };

  std::vector<std::uint32_t> frame_;  // ARGB, opaque
  int width_, height_;
  SDL_Window* window_;
  int clipX0_ = 0, clipY0_ = 0, clipX1_ = 0, clipY1_ = 0;
  std::vector<Resampled> resampled_;
  std::uint64_t frame_no_ = 0, images_ = 0;
};

}  // namespace engine::render
