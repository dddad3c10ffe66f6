/*
 * Turns the UI of an engine's scenes into frames on a canvas, either SDL's renderer or the
 * software rasterizer. Draw refreshes the layout-to-pixel mapping, clears, builds the draw list
 * and passes each item through the clip and the fade test to the image or text path. Pictures and
 * texts come from caches built on the canvas, so it is made before them and destroyed after them.
 * The last clip is remembered between items and forgotten at the start of a frame. Showing the
 * frame is a separate step, Present.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/render/FontMetrics.h"
#include "engine/render/Fonts.h"
#include "engine/render/SdlCanvas.h"
#include "engine/render/SdlLibraries.h"
#include "engine/render/SoftwareCanvas.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine::render {

namespace {
// Each constructor takes this over and a destructor clears it only if it still points to itself,
// so an older renderer does not become current again.
Renderer* gCurrent = nullptr;

// The GL driver behind SDL's renderer rasterizes on the CPU (Mesa's llvmpipe,
// softpipe, swrast): it costs far more than our own rasterizer, and a thread
// per core. Its name, or empty when it is none of those.
std::string SoftwareGlDriver(SDL_Renderer* r) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(r, &info) != 0) return {};
  if (info.flags & SDL_RENDERER_SOFTWARE) return "SDL's software renderer";
  // SDL names its GL backends opengl, opengles and opengles2, so the prefix takes them all. Other
  // backends have no GL string to ask for.
  if (!info.name || std::string_view(info.name).rfind("opengl", 0) != 0) return {};
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned kGlRenderer = 0x1F01;
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  if (!name) return {};
  const std::string driver(reinterpret_cast<const char*>(name));
  // Searched for anywhere in the string, since Mesa adds details after the driver's name.
  for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (driver.find(cpu) != std::string::npos) return driver;
  return {};
}
}  // namespace

// The software path serves three cases: it was asked for, SDL made no accelerated renderer, or the
// one it made runs on the CPU.
std::unique_ptr<Renderer> Renderer::ForWindow(SDL_Window* window, bool software) {
  // Taken before the renderer is built, because its constructor already sets up the fonts. On a
  // failed return the handle is simply dropped.
  auto libs = SdlLibraries::Acquire();
  if (!software) {
    if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED)) {
      const std::string cpu = SoftwareGlDriver(r);
      if (cpu.empty())
        return std::unique_ptr<Renderer>(new Renderer(std::make_unique<SdlCanvas>(r, nullptr),
                                                      window, Backend::kSdl, std::move(libs)));
      Log::Debug("the GL driver ({}) draws on the CPU: using the software rasterizer", cpu);
      // Destroyed before the window surface is asked for: SDL does not support both on one window.
      SDL_DestroyRenderer(r);
    }
  }
  // SDL would present the window's surface through GL; our frame goes to the
  // display directly.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // The window owns this surface, so it is not freed here; it only gives the canvas its first
  // size.
  SDL_Surface* target = SDL_GetWindowSurface(window);
  if (!target) {
    Log::Error("no way to draw into the window: {}", SDL_GetError());
    return nullptr;
  }
  return std::unique_ptr<Renderer>(
      new Renderer(std::make_unique<SoftwareCanvas>(target->w, target->h, window), window,
                   Backend::kSoftware, std::move(libs)));
}

std::unique_ptr<Renderer> Renderer::Offscreen(int width, int height, Backend backend) {
  auto libs = SdlLibraries::Acquire();
  if (backend == Backend::kSoftware)
    return std::unique_ptr<Renderer>(new Renderer(std::make_unique<SoftwareCanvas>(width, height),
                                                  nullptr, backend, std::move(libs)));
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) {
    Log::Error("no memory for an offscreen frame: {}", SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  if (!r) {
    Log::Error("no software renderer: {}", SDL_GetError());
    // No canvas owns the surface yet. Once SdlCanvas is made, it frees both the renderer and the
    // surface.
    SDL_FreeSurface(s);
    return nullptr;
  }
  return std::unique_ptr<Renderer>(
      new Renderer(std::make_unique<SdlCanvas>(r, s), nullptr, backend, std::move(libs)));
}

// Members are set up in the order the class declares them: libs_ first, then canvas_ and fonts_,
// and only then the caches that are handed both.
Renderer::Renderer(std::unique_ptr<Canvas> canvas, SDL_Window* window, Backend backend,
                   std::shared_ptr<SdlLibraries> libs)
    : libs_(std::move(libs)),
      canvas_(std::move(canvas)),
      window_(window),
      backend_(backend),
      fonts_(std::make_unique<Fonts>()),
      textures_(std::make_unique<TextureCache>(*canvas_)),
      texts_(std::make_unique<TextCache>(*canvas_, *fonts_)) {
  // Done here too, so WindowToLayout has a valid mapping before the first Draw.
  UpdateMapping();
  gCurrent = this;
  metrics_ = std::make_unique<FontMetrics>(*fonts_);
  previousMetrics_ = ui::TextMetrics::Current();
  // Without a usable font the measure that was installed before stays in place.
  if (metrics_->usable()) ui::TextMetrics::Install(metrics_.get());
}

Renderer::~Renderer() {
  if (gCurrent == this) gCurrent = nullptr;
  // A measure installed before this renderer (the simulator's) comes back.
  if (ui::TextMetrics::Current() == metrics_.get()) ui::TextMetrics::Install(previousMetrics_);
  // Pictures first: they belong to the canvas.
  texts_.reset();
  textures_.reset();
  // After the texts, which were built on the fonts, and while libs_ still keeps SDL_ttf running:
  // as the first member it is destroyed last.
  fonts_.reset();
  canvas_.reset();
}

Renderer* Renderer::CurrentOrNull() {
  return gCurrent;
}

// The hook keeps this renderer's address and a reference to the engine, so both must live as long
// as the hook.
void Renderer::Attach(Engine& engine) {
  hook_ = engine.AddScopedFrameHook(Engine::Phase::kDraw, [this, &engine] { Draw(engine); });
}

// Refits only when the output size changed. An unknown size falls back to the 640 x 1136 layout.
// For 1280 x 1136 the factors are 2 and 1, so the scale is 1 and each side gets a bar of 320
// pixels.
void Renderer::UpdateMapping() {
  int w = 0, h = 0;
  canvas_->OutputSize(w, h);
  if (w <= 0 || h <= 0) {
    w = static_cast<int>(kLayoutWidth);
    h = static_cast<int>(kLayoutHeight);
  }
  if (w != mapping_.pixelWidth || h != mapping_.pixelHeight || mapping_.scale <= 0)
    mapping_ = ScreenMapping::Fit(w, h);
}

// Window units and pixels differ on high-density displays. With a 640 x 1136 window on 1280 x 2272
// pixels, (320, 568) becomes pixel (640, 1136), which is layout (0, 0). Offscreen, the point is
// taken as pixels.
Vec2 Renderer::WindowToLayout(float x, float y) const {
  float px = x, py = y;
  if (window_) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (ww > 0 && wh > 0) {
      px = x * static_cast<float>(mapping_.pixelWidth) / static_cast<float>(ww);
      py = y * static_cast<float>(mapping_.pixelHeight) / static_cast<float>(wh);
    }
  }
  return mapping_.ToLayout({px, py});
}

void Renderer::Draw(Engine& engine) {
  UpdateMapping();
  stats_ = {};
  // The canvas and the mapping may have changed since the last frame, so an equal layout clip must
  // still be set again.
  clipSet_ = false;
  // The whole output gets the letterbox colour first; the layout's background is then filled over
  // it.
  canvas_->Clear(letterboxColor);
  const ui::Rect layout{-kLayoutWidth / 2, -kLayoutHeight / 2, kLayoutWidth / 2, kLayoutHeight / 2};
  if (SetClip(layout))
    canvas_->Fill(mapping_.Matrix(), layout.xMin, layout.yMin, layout.xMax, layout.yMax,
                  {clearColor.r, clearColor.g, clearColor.b, 1});
  list_.Build(engine);
  for (const ui::DrawItem& item : list_.items())
    if (SetClip(item.clipped ? item.clip.Intersect(layout) : layout)) DrawItem(item);
  list_.Clear();
  // The software canvas has only recorded operations that point to cached images and paints them
  // here, so this comes before the caches end their frame.
  canvas_->EndFrame();
  stats_.repaintedPixels = canvas_->RepaintedPixels();
  if (stats_.repaintedPixels < 0)
    stats_.repaintedPixels = std::int64_t{mapping_.pixelWidth} * mapping_.pixelHeight;
  textures_->EndFrame();
  texts_->EndFrame();
}

// Returns false when the clip covers no pixel. The canvas then keeps its former clip, so the
// caller must not draw.
bool Renderer::SetClip(const ui::Rect& clip) {
  if (clipSet_ && clip == clip_) return !clipEmpty_;
  clip_ = clip;
  clipSet_ = true;
  // Layout y runs up and pixel y down, so the top-left pixel comes from yMax.
  const Vec2 tl = mapping_.ToPixels({clip.xMin, clip.yMax});
  const Vec2 br = mapping_.ToPixels({clip.xMax, clip.yMin});
  // Rounds outward to whole pixels, with a small tolerance for float noise: a left edge at 99.9995
  // stays at 100 instead of taking in column 99.
  PixelRect r{static_cast<int>(std::floor(tl.x + 0.001f)),
              static_cast<int>(std::floor(tl.y + 0.001f)), 0, 0};
  r.w = static_cast<int>(std::ceil(br.x - 0.001f)) - r.x;
  r.h = static_cast<int>(std::ceil(br.y - 0.001f)) - r.y;
  clipEmpty_ = r.w <= 0 || r.h <= 0;
  if (!clipEmpty_) canvas_->SetClip(&r);
  return !clipEmpty_;
}

void Renderer::DrawItem(const ui::DrawItem& item) {
  const ui::Graphic& g = *item.graphic;
  Color c = g.DrawColor();
  c.a *= item.alpha;
  // One step of 8-bit alpha is about 0.0039, so anything under half a step would not show.
  if (c.a <= 0.002f) return;
  const Transform& t = g.transform();
  const Affine2 m = mapping_.Matrix() * item.world;
  const Quad quad{t.Left(), t.Bottom(), t.Left() + t.size.x, t.Bottom() + t.size.y};
  if (auto* image = dynamic_cast<const ui::Image*>(&g)) {
    DrawImage(*image, m, quad, c);
  } else if (auto* text = dynamic_cast<const ui::Text*>(&g)) {
    DrawText(*text, m, quad, c);
  }
}

// Cuts quad and picture by the same share, so the picture is not squeezed. At 0.25 from origin 0,
// a quad from 0 to 100 ends at 25 with u1 at 0.25; from the other side it starts at 75 with u0 at
// 0.75.
bool Renderer::CropForFill(const ui::Image& image, Quad& q, TexCoords& uv) {
  if (image.type != ui::Image::Type::kFilled) return true;
  const float f = std::clamp(image.fillAmount, 0.0f, 1.0f);
  if (f <= 0) return false;
  if (image.fillMethod == ui::Image::FillMethod::kHorizontal) {
    if (image.fillOrigin == 0) {
      q.x1 = q.x0 + (q.x1 - q.x0) * f;
      uv.u1 = f;
    } else {
      q.x0 = q.x1 - (q.x1 - q.x0) * f;
      uv.u0 = 1 - f;
    }
  } else if (image.fillOrigin == 0) {
    // Keeps the bottom part. v runs down from the picture's top while y runs up, so lowering the
    // top edge raises v0.
    q.y1 = q.y0 + (q.y1 - q.y0) * f;
    uv.v0 = 1 - f;
  } else {
    q.y0 = q.y1 - (q.y1 - q.y0) * f;
    uv.v1 = f;
  }
  return true;
}

// For a 200 x 100 quad and aspect 1, the width shrinks to 100 and x0 moves in by 50.
void Renderer::FitAspect(Quad& q, float aspect) {
  const float w = q.x1 - q.x0, h = q.y1 - q.y0;
  if (w / h > aspect) {
    const float nw = h * aspect;
    q.x0 += (w - nw) / 2;
    q.x1 = q.x0 + nw;
  } else {
    const float nh = w / aspect;
    q.y0 += (h - nh) / 2;
    q.y1 = q.y0 + nh;
  }
}

void Renderer::DrawImage(const ui::Image& image, const Affine2& m, Quad q, Color c) {
  TexCoords uv;
  if (!CropForFill(image, q, uv)) return;
  if (image.isFlatColor()) {
    canvas_->Fill(m, q.x0, q.y0, q.x1, q.y1, c);
    ++stats_.rects;
    return;
  }
  const Sprite& s = image.activeSprite();
  if (s.empty()) return;
  const Picture& p = textures_->Get(s.file, s.nativeSize, mapping_.scale);
  if (!p.image) return;
  // A filled image is left out: its quad is already cropped and no longer has the whole picture's
  // proportions.
  if (image.preserveAspect && p.width > 0 && p.height > 0 &&
      image.type == ui::Image::Type::kSimple) {
    FitAspect(q, static_cast<float>(p.width) / static_cast<float>(p.height));
  }
  canvas_->Draw(*p.image, uv.u0, uv.v0, uv.u1, uv.v1, m, q.x0, q.y0, q.x1, q.y1, c);
  ++stats_.sprites;
}

void Renderer::DrawText(const ui::Text& text, const Affine2& m, const Quad& q, Color c) {
  if (text.text.empty()) return;
  const Transform& t = text.transform();
  const float ppu = mapping_.scale;
  TextShape shape;
  // The text is rendered at output resolution, not scaled up afterwards: size 24 at scale 1.5 asks
  // for 36 pixels.
  shape.pixelSize = static_cast<int>(std::lround(text.fontSize * ppu));
  shape.bold = text.fontStyle == ui::Text::FontStyle::kBold;
  if (text.horizontalOverflow == ui::Text::HorizontalOverflow::kWrap)
    shape.wrapWidth = std::max(1, static_cast<int>(std::lround(t.size.x * ppu)));
  if (text.verticalOverflow == ui::Text::VerticalOverflow::kTruncate)
    shape.maxHeight = std::max(1, static_cast<int>(std::lround(t.size.y * ppu)));
  shape.lineSpacing = text.lineSpacing;
  // The anchor fraction becomes a whole number: 0.5 gives 1 and 1 gives 2.
  shape.align = static_cast<int>(std::lround(ui::AnchorX(text.alignment) * 2));
  const RenderedText& r = texts_->Get(text.text, shape);
  if (!r.image) return;
  // Back to layout units, because the matrix scales by ppu again; an unscaled item thus lands at
  // its rendered size.
  const float w = static_cast<float>(r.width) / ppu, h = static_cast<float>(r.height) / ppu;
  const float left = q.x0 + (t.size.x - w) * ui::AnchorX(text.alignment);
  // Measured down from the box's top. A text 40 high in a box of 100 with anchor 0.5 starts 30
  // below it; a text taller than its box sticks out.
  const float top = q.y1 - (t.size.y - h) * ui::AnchorFromTop(text.alignment);
  canvas_->Draw(*r.image, 0, 0, 1, 1, m, left, top - h, left + w, top, c);
  ++stats_.texts;
}

void Renderer::Invalidate() {
  canvas_->Invalidate();
}

void Renderer::Present() {
  canvas_->Present();
}

RgbImage Renderer::ReadPixels() const {
  return canvas_->ReadPixels();
}

}  // namespace engine::render
