#pragma once
// A canvas on SDL's renderer: hardware for a window with a GPU, or SDL's own
// software renderer on a surface (which tests use to check this path).

#include "engine/render/Canvas.h"

typedef struct SDL_Renderer SDL_Renderer;
typedef struct SDL_Window SDL_Window;

namespace engine::render {

class SdlCanvas : public Canvas {
 public:
  // Takes the renderer (and the surface it draws on, if any).
  SdlCanvas(SDL_Renderer* renderer, SDL_Surface* surface);
  ~SdlCanvas() override;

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
  SDL_Renderer* renderer_;
  SDL_Surface* surface_;
};

}  // namespace engine::render
