#pragma once
// The engine's own software rasterizer: premultiplied ARGB pictures blended
// into a frame in memory, with tints, alpha, clipping, and bilinear sampling
// for scaled or rotated quads. Pictures drawn at their own size are copied
// pixel for pixel.
//
// A frame's drawing is recorded and painted at EndFrame: the canvas keeps the
// last frame and repaints only the rectangles where this frame's drawing
// differs from the last one's, and Present shows only those. The result is
// pixel for pixel what drawing the whole frame gives. A window whose surface
// has the frame's pixel format is drawn into directly.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/render/Canvas.h"

typedef struct SDL_Window SDL_Window;
typedef struct SDL_Surface SDL_Surface;
typedef union SDL_Event SDL_Event;

namespace engine::render {

class SoftImage;

class SoftwareCanvas : public Canvas {
 public:
  // With a window, Present copies the frame to it.
  SoftwareCanvas(int width, int height, SDL_Window* window = nullptr);
  ~SoftwareCanvas() override;
  SoftwareCanvas(const SoftwareCanvas&) = delete;
  SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

  std::unique_ptr<CanvasImage> CreateImage(SDL_Surface* surface) override;
  void OutputSize(int& w, int& h) override;
  void Clear(Color c) override;
  void SetClip(const PixelRect* clip) override;
  void Fill(const Affine2& m, float x0, float y0, float x1, float y1, Color c) override;
  void Draw(const CanvasImage& image, float u0, float v0, float u1, float v1, const Affine2& m,
            float x0, float y0, float x1, float y1, Color c) override;
  void EndFrame() override;
  void Invalidate() override;
  RgbImage ReadPixels() override;
  void Present() override;

  // 0 when nothing changed.
  std::int64_t RepaintedPixels() const override { return repainted_; }

  struct Rect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
    std::int64_t area() const { return empty() ? 0 : std::int64_t{x1 - x0} * (y1 - y0); }
    Rect Intersect(const Rect& o) const;
    Rect Union(const Rect& o) const;
    friend bool operator==(const Rect&, const Rect&) = default;
  };

 private:
  // How an operation paints: a flat rectangle, a turned one, a picture copied
  // pixel for pixel, a one-colour picture stretched, or bilinear samples.
  enum class Path : std::uint32_t { kFill, kFillTurned, kCopy, kUniform, kSampled };

  // One fill or picture of the frame.
  struct Op {
    // What decides its pixels, compared bitwise between frames: a picture
    // that moves by less than a pixel is copied to the same place, so it
    // has not changed. Fields a path does not use keep their defaults.
    struct Key {
      std::uint64_t image = 0;  // 0 for a fill
      Path path = Path::kFill;
      std::uint32_t tint = 0;              // premultiplied ARGB
      Rect box;                            // every pixel it may touch, within its clip
      int dx = 0, dy = 0, sx = 0, sy = 0;  // a copy: the picture's (sx, sy) lands at (dx, dy)
      // Turned and stretched: the part of the picture, its map and rectangle.
      float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
      Affine2 m;
      float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    } key;
    const SoftImage* image = nullptr;
  };
  static_assert(sizeof(Op::Key) == 8 + 4 + 4 + 16 + 16 + 16 + 24 + 16, "no padding to compare");

  // The bilinear samples of one stretched or turned draw, by picture, mapping
  // and pixel box; spans holds each row's xa, the longest opaque run
  // [oa, ob) and xb.
  struct Resampled {
    std::uint64_t image = 0;
    float key[10] = {};
    Rect box;
    std::vector<int> spans;
    std::vector<std::uint32_t> samples;
    std::uint64_t used = 0;
  };

  void Resize(int w, int h);
  // Draws into the window's surface itself when it takes the frame's pixels
  // as they are, else (or with none) into a frame of its own; a change
  // repaints all.
  void Bind(SDL_Surface* target);
  std::uint32_t* Row(int y) const { return frame_ + static_cast<size_t>(y) * stride_; }
  Rect Whole() const { return {0, 0, width_, height_}; }
  // The pixel box of the mapped rectangle within clip; empty when nothing shows.
  static Rect Box(const Affine2& m, float x0, float y0, float x1, float y1, const Rect& clip);
  void Record(const Op& op);

  // What changed since the frame shown last: rectangles to repaint.
  std::vector<Rect> Changes() const;
  // The area r drawn again from the clear colour up, with every operation over it.
  void Repaint(const Rect& r);
  // Whether op paints every pixel of r opaquely.
  static bool Covers(const Op& op, const Rect& r);
  // Whether op paints some pixels opaquely, whatever lies under them.
  static bool MayBeSolid(const Op& op);
  // The run [a, b) of row y that a MayBeSolid op paints opaquely; false if none.
  static bool SolidRun(const Op& op, int y, int& a, int& b);
  // The part r (within op.box) of one operation.
  void Paint(const Op& op, const Rect& r);
  void FillRect(const Op& op, const Rect& r);
  void FillTurned(const Op& op, const Rect& r);
  void Copy(const Op& op, const Rect& r);
  // Row y of a copy over the columns [x0, x1).
  void CopyRow(const Op& op, int y, int x0, int x1);
  void BlendUniform(const Op& op, const Rect& r);
  void BlendSamples(const Op& op, const Rect& r);
  const Resampled& Samples(const Op& op);

  static int OnEvent(void* self, SDL_Event* e);

  std::uint32_t* frame_ = nullptr;  // ARGB, opaque: own_ or the window's surface
  size_t stride_ = 0;               // pixels from a row to the next
  std::vector<std::uint32_t> own_;
  SDL_Surface* surface_ = nullptr;  // the window's surface drawn into, if any
  int width_, height_;
  SDL_Window* window_;
  Rect clip_;
  // This frame's drawing, and the one the frame holds now.
  std::vector<Op> ops_, shown_;
  std::uint32_t clear_ = 0xff000000u, shownClear_ = 0;
  bool cleared_ = false, recording_ = false, shownValid_ = false;
  std::vector<Rect> unpresented_;
  bool presentAll_ = true;
  std::int64_t repainted_ = 0;
  std::vector<Resampled> resampled_;
  // Repaint's scratch: the operations over a rectangle, those above one that
  // may hide it, and their opaque runs in a row.
  std::vector<size_t> live_;
  std::vector<const Op*> above_;
  std::vector<std::pair<int, int>> runs_;
  std::uint64_t frame_no_ = 0, images_ = 0;
};

}  // namespace engine::render
