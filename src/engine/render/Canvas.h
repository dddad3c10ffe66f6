#pragma once
// Where the renderer's drawing lands. Two kinds: SDL's renderer (the GPU of a
// window) and the engine's own software rasterizer (offscreen frames and
// windows without a GPU), which blends premultiplied pixels much faster than
// SDL's software blitters do once alpha, tints or rotation are involved.
// Quads are given as a local rectangle and the affine map from it to pixels.

#include <cstdint>
#include <memory>

#include "engine/Math.h"
#include "engine/render/ScreenCapture.h"

typedef struct SDL_Surface SDL_Surface;

namespace engine::render {

// A picture uploaded to a canvas.
class CanvasImage {
 public:
  virtual ~CanvasImage() = default;
  int width = 0, height = 0;
  // Pixel memory, in bytes.
  size_t bytes() const { return static_cast<size_t>(width) * static_cast<size_t>(height) * 4; }
};

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
};

class Canvas {
 public:
  virtual ~Canvas() = default;
  // A copy of the surface (any format, straight alpha); null on failure.
  virtual std::unique_ptr<CanvasImage> CreateImage(SDL_Surface* surface) = 0;
  virtual void OutputSize(int& w, int& h) = 0;
  // The whole output in one colour, whatever the clip.
  virtual void Clear(Color c) = 0;
  virtual void SetClip(const PixelRect* clip) = 0;  // null: none
  // The local rectangle (x0, y0)-(x1, y1), y up, mapped by m to pixels.
  virtual void Fill(const Affine2& m, float x0, float y0, float x1, float y1, Color c) = 0;
  // The part (u0, v0)-(u1, v1) of the image (v down) over that rectangle, tinted by c.
  virtual void Draw(const CanvasImage& image, float u0, float v0, float u1, float v1,
                    const Affine2& m, float x0, float y0, float x1, float y1, Color c) = 0;
  // The frame's drawing is complete: the pictures it used may be freed after this.
  virtual void EndFrame() {}
  // The next frame is drawn and shown whole, whatever it has in common with the last.
  virtual void Invalidate() {}
  // Pixels painted by the last EndFrame; -1 when the canvas does not count them.
  virtual std::int64_t RepaintedPixels() const { return -1; }
  virtual RgbImage ReadPixels() = 0;
  virtual void Present() = 0;
};

}  // namespace engine::render
