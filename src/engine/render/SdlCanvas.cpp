/*
 * Draws fills and pictures through an SDL renderer, immediately and without keeping frames. For a
 * picture the matrix picks the path: upright ones are copied to whole-pixel rectangles, turned
 * ones without skew use SDL's rotated copy, and the rest become two triangles. Local y runs up and
 * pixel y down, so a matrix that does not mirror has a negative determinant. Colour and tint are
 * state kept by SDL, so each draw sets its own.
 */
#include "engine/render/SdlCanvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine::render {

namespace {

// Owns its texture. Destroying an SDL renderer also frees its textures, so images must go before
// their canvas does.
class SdlImage : public CanvasImage {
 public:
  explicit SdlImage(SDL_Texture* t) : texture(t) {}
  ~SdlImage() override { SDL_DestroyTexture(texture); }
  SDL_Texture* texture;
};

Uint8 Byte(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// No rotation or skew, not mirrored: the exact path.
bool Upright(const Affine2& m) {
  // The zeros are compared exactly, so even a tiny rotation leaves this path.
  return m.b == 0 && m.c == 0 && m.a > 0 && m.d < 0;
}

// Rotation and scale along the object's own axes, no skew.
bool Similar(const Affine2& m) {
  // The dot product of the two axes is compared with their lengths, so the tolerance does not
  // depend on scale.
  const float dot = m.a * m.c + m.b * m.d;
  const float la = std::hypot(m.a, m.b), lc = std::hypot(m.c, m.d);
  return la > 0 && lc > 0 && std::fabs(dot) <= 1e-4f * la * lc;
}

SDL_Rect PixelBox(const Affine2& m, float x0, float y0, float x1, float y1) {
  const Vec2 tl = m.Apply({x0, y1}), br = m.Apply({x1, y0});
  SDL_Rect r{static_cast<int>(std::lround(tl.x)), static_cast<int>(std::lround(tl.y)), 0, 0};
  r.w = static_cast<int>(std::lround(br.x)) - r.x;
  r.h = static_cast<int>(std::lround(br.y)) - r.y;
  return r;
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, SDL_Surface* surface)
    : renderer_(renderer), surface_(surface) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlCanvas::~SdlCanvas() {
  // Before the surface, which the renderer may still be drawing on.
  SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

// The pixels are copied into the texture; the caller still owns the surface.
std::unique_ptr<CanvasImage> SdlCanvas::CreateImage(SDL_Surface* surface) {
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
  if (!t) {
    Log::Error("cannot make a texture: {}", SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  auto img = std::make_unique<SdlImage>(t);
  img->width = surface->w;
  img->height = surface->h;
  return img;
}

void SdlCanvas::OutputSize(int& w, int& h) {
  // A size of 0 means unknown; Renderer then falls back to the layout's own size.
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) w = h = 0;
}

void SdlCanvas::Clear(Color c) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), 255);
  SDL_RenderClear(renderer_);
}

void SdlCanvas::SetClip(const PixelRect* clip) {
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const SDL_Rect r{clip->x, clip->y, clip->w, clip->h};
  SDL_RenderSetClipRect(renderer_, &r);
}

void SdlCanvas::Fill(const Affine2& m, float x0, float y0, float x1, float y1, Color c) {
  if (Upright(m)) {
    const SDL_Rect r = PixelBox(m, x0, y0, x1, y1);
    if (r.w <= 0 || r.h <= 0) return;
    SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
    SDL_RenderFillRect(renderer_, &r);
    return;
  }
  const SDL_Color col{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
  auto vertex = [&](float x, float y) {
    const Vec2 p = m.Apply({x, y});
    return SDL_Vertex{{p.x, p.y}, col, {0, 0}};
  };
  // Top-left, top-right, bottom-left, bottom-right. The two triangles share the diagonal between 1
  // and 2.
  const SDL_Vertex verts[4] = {vertex(x0, y1), vertex(x1, y1), vertex(x0, y0), vertex(x1, y0)};
  static const int kIndices[6] = {0, 1, 2, 1, 3, 2};
  SDL_RenderGeometry(renderer_, nullptr, verts, 4, kIndices, 6);
}

void SdlCanvas::Draw(const CanvasImage& image, float u0, float v0, float u1, float v1,
                     const Affine2& m, float x0, float y0, float x1, float y1, Color c) {
  SDL_Texture* tex = static_cast<const SdlImage&>(image).texture;
  SDL_SetTextureColorMod(tex, Byte(c.r), Byte(c.g), Byte(c.b));
  SDL_SetTextureAlphaMod(tex, Byte(c.a));
  const float tw = static_cast<float>(image.width), th = static_cast<float>(image.height);
  // Texture edges are rounded to whole texels: u from 0.25 to 1 on a width of 100 gives x 25 and
  // width 75.
  SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)), 0,
               0};
  src.w = static_cast<int>(std::lround(u1 * tw)) - src.x;
  src.h = static_cast<int>(std::lround(v1 * th)) - src.y;
  if (src.w <= 0 || src.h <= 0) return;
  if (Upright(m)) {
    // Whole pixels, so a picture drawn at its own size is copied 1:1.
    const SDL_Rect dst = PixelBox(m, x0, y0, x1, y1);
    if (dst.w > 0 && dst.h > 0) SDL_RenderCopy(renderer_, tex, &src, &dst);
    return;
  }
  if (Similar(m)) {
    const float sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    // SDL turns the rectangle about its own centre, so only the centre goes through the matrix;
    // the size is scaled along each axis.
    const Vec2 centre = m.Apply({(x0 + x1) / 2, (y0 + y1) / 2});
    const float w = (x1 - x0) * sx, h = (y1 - y0) * sy;
    const SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
    // The direction of the local x axis in pixels. With y down a positive angle is clockwise, as
    // SDL expects.
    const double angle = std::atan2(m.b, m.a) * 180.0 / 3.14159265358979;
    // The angle already places the x axis, so a mirrored matrix needs its flip along y.
    const bool mirrored = m.a * m.d - m.b * m.c > 0;
    SDL_RenderCopyExF(renderer_, tex, &src, &dst, angle, nullptr,
                      mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    return;
  }
  // The tint goes into the vertices because SDL_RenderGeometry ignores the texture's colour and
  // alpha modulation.
  const SDL_Color col{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
  auto vertex = [&](float x, float y, float u, float v) {
    const Vec2 p = m.Apply({x, y});
    return SDL_Vertex{{p.x, p.y}, col, {u, v}};
  };
  const SDL_Vertex verts[4] = {vertex(x0, y1, u0, v0), vertex(x1, y1, u1, v0),
                               vertex(x0, y0, u0, v1), vertex(x1, y0, u1, v1)};
  static const int kIndices[6] = {0, 1, 2, 1, 3, 2};
  SDL_RenderGeometry(renderer_, tex, verts, 4, kIndices, 6);
}

// Meant to run before Present, after which SDL no longer guarantees the back buffer's contents.
// The clip is lifted for the read and put back; a failed read gives an empty image.
RgbImage SdlCanvas::ReadPixels() {
  RgbImage img;
  int w = 0, h = 0;
  OutputSize(w, h);
  if (w <= 0 || h <= 0) return img;
  img.width = w;
  img.height = h;
  img.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
  SDL_Rect clip;
  SDL_RenderGetClipRect(renderer_, &clip);
  const bool hadClip = SDL_RenderIsClipEnabled(renderer_);
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, img.pixels.data(), w * 3) !=
      0) {
    Log::Error("cannot read the frame: {}", SDL_GetError());
    img = {};
  }
  if (hadClip) SDL_RenderSetClipRect(renderer_, &clip);
  return img;
}

void SdlCanvas::Present() {
  SDL_RenderPresent(renderer_);
}

}  // namespace engine::render
