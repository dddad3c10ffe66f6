#pragma once
// Draws the UI of the loaded scenes: into a window (SDL's renderer on the
// GPU where there is one, the engine's software rasterizer otherwise) or
// into memory with the software rasterizer, which needs no video driver at
// all (--offscreen, screenshot tests). Attached to an engine it draws in the
// engine's draw phase, so end-of-frame routines can read the drawn frame;
// Present shows it.

#include <memory>

#include "engine/FrameHookHandle.h"
#include "engine/Math.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/ScreenMapping.h"
#include "engine/ui/DrawList.h"

typedef struct SDL_Window SDL_Window;

namespace engine {
class Engine;
}

namespace engine::ui {
class Image;
class Text;
class TextMetrics;
}  // namespace engine::ui

namespace engine::render {

class Canvas;
class CanvasImage;
class Fonts;
class FontMetrics;
class SdlLibraries;
class TextCache;
class TextureCache;

class Renderer {
 public:
  enum class Backend {
    kSoftware,  // the engine's rasterizer
    kSdl,       // SDL's renderer (a window's GPU; offscreen, SDL's software renderer)
  };
  // Null (and an error in the log) when the window gets no renderer.
  static std::unique_ptr<Renderer> ForWindow(SDL_Window* window, bool software = false);
  static std::unique_ptr<Renderer> Offscreen(int width = static_cast<int>(kLayoutWidth),
                                             int height = static_cast<int>(kLayoutHeight),
                                             Backend backend = Backend::kSoftware);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // The renderer that draws the game, if any (the last one made).
  static Renderer* CurrentOrNull();

  // Draws every frame of the engine from its draw phase.
  void Attach(Engine& engine);
  // Draws one frame now.
  void Draw(Engine& engine);
  void Present();
  // The next frame is drawn and shown whole (the software canvas otherwise
  // repaints only what changed).
  void Invalidate();
  // The frame drawn last (before Present), the whole output.
  RgbImage ReadPixels() const;
  Backend backend() const { return backend_; }

  const ScreenMapping& mapping() const { return mapping_; }
  // A point of the window (SDL's window coordinates) in layout units.
  Vec2 WindowToLayout(float x, float y) const;

  Color clearColor = {0.09f, 0.09f, 0.11f, 1};  // the layout's background
  Color letterboxColor = {0, 0, 0, 1};

  struct Stats {
    int sprites = 0, rects = 0, texts = 0;
    // Pixels the canvas painted for the frame; the whole output where it
    // does not keep frames.
    std::int64_t repaintedPixels = 0;
  };
  const Stats& lastFrame() const { return stats_; }
  Fonts& fonts() { return *fonts_; }
  TextureCache& textures() { return *textures_; }
  TextCache& texts() { return *texts_; }

 private:
  Renderer(std::unique_ptr<Canvas> canvas, SDL_Window* window, Backend backend,
           std::shared_ptr<SdlLibraries> libs);
  void UpdateMapping();
  // A rectangle in an item's local units, and the part of a picture on it.
  struct Quad {
    float x0, y0, x1, y1;
  };
  struct TexCoords {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  };
  void DrawItem(const ui::DrawItem& item);
  void DrawImage(const ui::Image& image, const Affine2& m, Quad quad, Color c);
  void DrawText(const ui::Text& text, const Affine2& m, const Quad& quad, Color c);
  // A filled image's quad and picture cut to its fill amount; false when
  // nothing is left.
  static bool CropForFill(const ui::Image& image, Quad& quad, TexCoords& uv);
  // The quad shrunk about its centre to the picture's aspect (width / height).
  static void FitAspect(Quad& quad, float aspect);
  bool SetClip(const ui::Rect& clip);

  std::shared_ptr<SdlLibraries> libs_;
  std::unique_ptr<Canvas> canvas_;
  SDL_Window* window_;
  Backend backend_;
  ScreenMapping mapping_;
  std::unique_ptr<Fonts> fonts_;
  std::unique_ptr<FontMetrics> metrics_;              // installed as the UI's TextMetrics
  const ui::TextMetrics* previousMetrics_ = nullptr;  // put back when this one goes
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<TextCache> texts_;
  ui::DrawList list_;
  Stats stats_;
  bool clipSet_ = false;
  bool clipEmpty_ = false;
  ui::Rect clip_;
  FrameHookHandle hook_;  // last: unregisters before the rest goes
};

}  // namespace engine::render
