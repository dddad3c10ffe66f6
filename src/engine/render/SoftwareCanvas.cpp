#include "engine/render/SoftwareCanvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine::render {

namespace {

using u32 = std::uint32_t;

class SoftImage : public CanvasImage {
 public:
  std::vector<u32> pixels;  // premultiplied ARGB
  // Per row, the run from the first to past the last pixel that is not
  // transparent, and whether that run is wholly opaque: copies skip clear
  // margins and move opaque runs without blending.
  struct Run {
    int begin = 0, end = 0;
    bool opaque = false;
  };
  std::vector<Run> runs;
  // Every pixel the same (a dim, a flat panel): any sample of it is that
  // pixel, so scaled draws blend one colour.
  bool uniform = false;
  std::uint64_t id = 0;  // unique to this picture, unlike its address

  void FindRuns() {
    uniform = std::all_of(pixels.begin(), pixels.end(), [&](u32 p) { return p == pixels[0]; });
    runs.assign(static_cast<size_t>(height), {});
    for (int y = 0; y < height; ++y) {
      const u32* row = &pixels[static_cast<size_t>(y) * static_cast<size_t>(width)];
      Run& r = runs[static_cast<size_t>(y)];
      int b = 0, e = width;
      while (b < e && (row[b] >> 24) == 0) ++b;
      while (e > b && (row[e - 1] >> 24) == 0) --e;
      r.begin = b;
      r.end = e;
      r.opaque = std::all_of(row + b, row + e, [](u32 p) { return (p >> 24) == 255; });
    }
  }
};

[[gnu::always_inline]] inline u32 Mul255(u32 x, u32 y) {
  const u32 t = x * y + 128;
  return (t + (t >> 8)) >> 8;
}

// All four channels times k / 255.
[[gnu::always_inline]] inline u32 ScaleAll(u32 p, u32 k) {
  u32 rb = (p & 0x00ff00ffu) * k + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
  u32 ag = ((p >> 8) & 0x00ff00ffu) * k + 0x00800080u;
  ag = (ag + ((ag >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
  return rb | ag;
}

// Premultiplied source over an opaque destination. Exact at alpha 0 and
// 255 without a branch, so the pixel loops vectorize.
[[gnu::always_inline]] inline u32 Over(u32 s, u32 d) {
  return s + ScaleAll(d, 255 - (s >> 24));
}

// k of 256: a + (b - a) * k / 256, per channel.
[[gnu::always_inline]] inline u32 Lerp(u32 a, u32 b, u32 k) {
  const u32 ik = 256 - k;
  const u32 rb = (((a & 0x00ff00ffu) * ik + (b & 0x00ff00ffu) * k) >> 8) & 0x00ff00ffu;
  const u32 ag = (((a >> 8) & 0x00ff00ffu) * ik + ((b >> 8) & 0x00ff00ffu) * k) & 0xff00ff00u;
  return rb | ag;
}

u32 Byte(float v) {
  return static_cast<u32>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// A colour multiplied into premultiplied pixels.
struct Tint {
  explicit Tint(Color c)
      : a(Byte(c.a)), r(Mul255(Byte(c.r), a)), g(Mul255(Byte(c.g), a)), b(Mul255(Byte(c.b), a)) {
    plain = a == 255 && r == 255 && g == 255 && b == 255;
    grey = r == g && g == b && r == a;  // white at some alpha
  }
  [[gnu::always_inline]] u32 operator()(u32 p) const {
    if (plain) return p;
    if (grey) return ScaleAll(p, a);
    return (Mul255(p >> 24, a) << 24) | (Mul255((p >> 16) & 255, r) << 16) |
           (Mul255((p >> 8) & 255, g) << 8) | Mul255(p & 255, b);
  }
  u32 a, r, g, b;
  bool plain, grey;
};

bool Upright(const Affine2& m) {
  return m.b == 0 && m.c == 0 && m.a > 0 && m.d < 0;
}

}  // namespace

SoftwareCanvas::SoftwareCanvas(int width, int height, SDL_Window* window)
    : width_(0), height_(0), window_(window) {
  Resize(width, height);
}

void SoftwareCanvas::Resize(int w, int h) {
  if (w == width_ && h == height_) return;
  width_ = std::max(1, w);
  height_ = std::max(1, h);
  frame_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0xff000000u);
  SetClip(nullptr);
}

std::unique_ptr<CanvasImage> SoftwareCanvas::CreateImage(SDL_Surface* surface) {
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) {
    Log::Error("cannot convert a picture: {}", SDL_GetError());
    return nullptr;
  }
  auto img = std::make_unique<SoftImage>();
  img->id = ++images_;
  img->width = argb->w;
  img->height = argb->h;
  img->pixels.resize(static_cast<size_t>(argb->w) * static_cast<size_t>(argb->h));
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y) {
    const auto* row = reinterpret_cast<const u32*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                   static_cast<ptrdiff_t>(y) * argb->pitch);
    u32* out = &img->pixels[static_cast<size_t>(y) * static_cast<size_t>(argb->w)];
    for (int x = 0; x < argb->w; ++x) {
      const u32 p = row[x], a = p >> 24;
      out[x] = a == 255 ? p
                        : (a << 24) | (Mul255((p >> 16) & 255, a) << 16) |
                              (Mul255((p >> 8) & 255, a) << 8) | Mul255(p & 255, a);
    }
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  img->FindRuns();
  return img;
}

void SoftwareCanvas::OutputSize(int& w, int& h) {
  if (window_)
    if (SDL_Surface* target = SDL_GetWindowSurface(window_);
        target && target->w > 0 && target->h > 0)
      Resize(target->w, target->h);
  w = width_;
  h = height_;
}

void SoftwareCanvas::Clear(Color c) {
  // Samples unused for a second are let go.
  std::erase_if(resampled_, [this](const Resampled& r) { return r.used + 60 < frame_no_; });
  ++frame_no_;
  const u32 p = 0xff000000u | (Byte(c.r) << 16) | (Byte(c.g) << 8) | Byte(c.b);
  std::fill(frame_.begin(), frame_.end(), p);
}

void SoftwareCanvas::SetClip(const PixelRect* clip) {
  if (!clip) {
    clipX0_ = clipY0_ = 0;
    clipX1_ = width_;
    clipY1_ = height_;
    return;
  }
  clipX0_ = std::clamp(clip->x, 0, width_);
  clipY0_ = std::clamp(clip->y, 0, height_);
  clipX1_ = std::clamp(clip->x + clip->w, clipX0_, width_);
  clipY1_ = std::clamp(clip->y + clip->h, clipY0_, height_);
}

bool SoftwareCanvas::Box(const Affine2& m, float x0, float y0, float x1, float y1, int& px0,
                         int& py0, int& px1, int& py1) const {
  const Vec2 c[4] = {m.Apply({x0, y0}), m.Apply({x1, y0}), m.Apply({x0, y1}), m.Apply({x1, y1})};
  float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
  for (const Vec2& p : c) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  px0 = std::max(clipX0_, static_cast<int>(std::floor(minX)));
  py0 = std::max(clipY0_, static_cast<int>(std::floor(minY)));
  px1 = std::min(clipX1_, static_cast<int>(std::ceil(maxX)));
  py1 = std::min(clipY1_, static_cast<int>(std::ceil(maxY)));
  return px0 < px1 && py0 < py1;
}

void SoftwareCanvas::Fill(const Affine2& m, float x0, float y0, float x1, float y1, Color c) {
  const Tint tint(c);
  if (tint.a == 0) return;
  const u32 p = (tint.a << 24) | (tint.r << 16) | (tint.g << 8) | tint.b;
  if (Upright(m)) {
    // Edges rounded to whole pixels, as the GPU path draws them.
    const Vec2 tl = m.Apply({x0, y1}), br = m.Apply({x1, y0});
    const int X0 = std::max(clipX0_, static_cast<int>(std::lround(tl.x)));
    const int Y0 = std::max(clipY0_, static_cast<int>(std::lround(tl.y)));
    const int X1 = std::min(clipX1_, static_cast<int>(std::lround(br.x)));
    const int Y1 = std::min(clipY1_, static_cast<int>(std::lround(br.y)));
    for (int y = Y0; y < Y1 && X0 < X1; ++y) {
      u32* row = &frame_[static_cast<size_t>(y) * static_cast<size_t>(width_)];
      if (tint.a == 255)
        std::fill(row + X0, row + X1, p);
      else
        for (int x = X0; x < X1; ++x) row[x] = Over(p, row[x]);
    }
    return;
  }
  if (m.a * m.d - m.b * m.c == 0) return;
  int px0, py0, px1, py1;
  if (!Box(m, x0, y0, x1, y1, px0, py0, px1, py1)) return;
  const Affine2 inv = m.Inverse();
  for (int y = py0; y < py1; ++y) {
    u32* row = &frame_[static_cast<size_t>(y) * static_cast<size_t>(width_)];
    Vec2 l = inv.Apply({static_cast<float>(px0) + 0.5f, static_cast<float>(y) + 0.5f});
    for (int x = px0; x < px1; ++x, l.x += inv.a, l.y += inv.b)
      if (l.x >= x0 && l.x < x1 && l.y >= y0 && l.y < y1) row[x] = Over(p, row[x]);
  }
}

void SoftwareCanvas::Draw(const CanvasImage& image, float u0, float v0, float u1, float v1,
                          const Affine2& m, float x0, float y0, float x1, float y1, Color c) {
  const auto& img = static_cast<const SoftImage&>(image);
  const Tint tint(c);
  if (tint.a == 0 || img.width <= 0 || img.height <= 0) return;
  const float W = static_cast<float>(img.width), H = static_cast<float>(img.height);
  const float sx0 = u0 * W, sy0 = v0 * H, sx1 = u1 * W, sy1 = v1 * H;
  if (sx1 - sx0 <= 0 || sy1 - sy0 <= 0 || x1 <= x0 || y1 <= y0) return;

  if (Upright(m)) {
    const Vec2 tl = m.Apply({x0, y1}), br = m.Apply({x1, y0});
    const bool wholeSource =
        std::fabs(sx0 - std::round(sx0)) < 0.01f && std::fabs(sy0 - std::round(sy0)) < 0.01f;
    // Within a pixel of the picture's own size: copied pixel for pixel, sharp.
    if (wholeSource && std::fabs((br.x - tl.x) - (sx1 - sx0)) <= 1.0f &&
        std::fabs((br.y - tl.y) - (sy1 - sy0)) <= 1.0f) {
      const int sx = static_cast<int>(std::lround(sx0)), sy = static_cast<int>(std::lround(sy0));
      const int sw = std::min(img.width - sx, static_cast<int>(std::lround(sx1 - sx0)));
      const int sh = std::min(img.height - sy, static_cast<int>(std::lround(sy1 - sy0)));
      const int dx = static_cast<int>(std::lround(tl.x)), dy = static_cast<int>(std::lround(tl.y));
      const int X0 = std::max(clipX0_, dx), X1 = std::min(clipX1_, dx + sw);
      const int Y0 = std::max(clipY0_, dy), Y1 = std::min(clipY1_, dy + sh);
      for (int y = Y0; y < Y1; ++y) {
        u32* row = &frame_[static_cast<size_t>(y) * static_cast<size_t>(width_)];
        const u32* src =
            &img.pixels[static_cast<size_t>(sy + y - dy) * static_cast<size_t>(img.width) +
                        static_cast<size_t>(sx - dx)];
        const SoftImage::Run& run = img.runs[static_cast<size_t>(sy + y - dy)];
        const int a = std::max(X0, run.begin - sx + dx), b = std::min(X1, run.end - sx + dx);
        if (a >= b) continue;
        if (tint.plain && run.opaque)
          std::copy(src + a, src + b, row + a);
        else if (tint.plain)
          for (int x = a; x < b; ++x) row[x] = Over(src[x], row[x]);
        else
          for (int x = a; x < b; ++x) row[x] = Over(tint(src[x]), row[x]);
      }
      return;
    }
  }

  // Everything else: each pixel centre mapped back into the picture, sampled
  // bilinearly. Texel positions step in 16.16 fixed point along a row; the
  // run of pixels inside the picture is found per row, not tested per pixel.
  if (m.a * m.d - m.b * m.c == 0) return;
  int px0, py0, px1, py1;
  if (!Box(m, x0, y0, x1, y1, px0, py0, px1, py1)) return;
  const float kx = (sx1 - sx0) / (x1 - x0), ky = (sy1 - sy0) / (y1 - y0);
  const Affine2 toTexel = Affine2{kx, 0, 0, -ky, sx0 - x0 * kx, sy0 + y1 * ky} * m.Inverse();
  const int ix0 = std::clamp(static_cast<int>(std::floor(sx0)), 0, img.width - 1);
  const int iy0 = std::clamp(static_cast<int>(std::floor(sy0)), 0, img.height - 1);
  const int ix1 = std::clamp(static_cast<int>(std::ceil(sx1)) - 1, ix0, img.width - 1);
  const int iy1 = std::clamp(static_cast<int>(std::ceil(sy1)) - 1, iy0, img.height - 1);
  const u32* px = img.pixels.data();
  const size_t stride = static_cast<size_t>(img.width);
  const float da = toTexel.a, db = toTexel.b;
  const auto stepX = static_cast<std::int32_t>(std::lround(da * 65536));
  const auto stepY = static_cast<std::int32_t>(std::lround(db * 65536));
  // Narrows [lo, hi) to the x where lo_v <= v0 + d * (x - px0) < hi_v.
  auto narrow = [](float v0, float d, float loV, float hiV, float& lo, float& hi) {
    if (d == 0) {
      if (v0 < loV || v0 >= hiV) hi = lo;
      return;
    }
    float a = (loV - v0) / d, b = (hiV - v0) / d;
    if (a > b) std::swap(a, b);
    lo = std::max(lo, a);
    hi = std::min(hi, b);
  };
  // The pixels [xa, xb) of row y whose centres fall inside the picture.
  auto span = [&](int y, int& xa, int& xb) {
    const Vec2 t = toTexel.Apply({static_cast<float>(px0) + 0.5f, static_cast<float>(y) + 0.5f});
    float lo = 0, hi = static_cast<float>(px1 - px0);
    narrow(t.x, da, sx0, sx1, lo, hi);
    narrow(t.y, db, sy0, sy1, lo, hi);
    if (hi <= lo) return false;
    xa = px0 + std::max(0, static_cast<int>(std::ceil(lo - 1e-4f)));
    xb = px0 + std::min(px1 - px0, static_cast<int>(std::ceil(hi - 1e-4f)));
    return xa < xb;
  };
  // The samples of row y over [xa, xb), untinted, into out[x - px0].
  auto sample = [&](int y, int xa, int xb, u32* out) {
    const Vec2 t = toTexel.Apply({static_cast<float>(px0) + 0.5f, static_cast<float>(y) + 0.5f});
    const float off = static_cast<float>(xa - px0);
    // Minus half a texel: bilinear weights are about texel centres.
    auto fxp = static_cast<std::int32_t>(std::lround((t.x + da * off - 0.5f) * 65536));
    auto fyp = static_cast<std::int32_t>(std::lround((t.y + db * off - 0.5f) * 65536));
    if (stepY == 0) {
      // Upright: the row's two texel rows and their weight stay put.
      const int fy = fyp >> 16;
      const auto wy = static_cast<u32>((fyp >> 8) & 255);
      const u32* ra = px + static_cast<size_t>(std::clamp(fy, iy0, iy1)) * stride;
      const u32* rb = px + static_cast<size_t>(std::clamp(fy + 1, iy0, iy1)) * stride;
      for (int x = xa; x < xb; ++x, fxp += stepX) {
        const int fx = fxp >> 16;
        const auto wx = static_cast<u32>((fxp >> 8) & 255);
        const int ax = std::clamp(fx, ix0, ix1), bx = std::clamp(fx + 1, ix0, ix1);
        out[x - px0] = Lerp(Lerp(ra[ax], ra[bx], wx), Lerp(rb[ax], rb[bx], wx), wy);
      }
      return;
    }
    for (int x = xa; x < xb; ++x, fxp += stepX, fyp += stepY) {
      const int fx = fxp >> 16, fy = fyp >> 16;
      const auto wx = static_cast<u32>((fxp >> 8) & 255), wy = static_cast<u32>((fyp >> 8) & 255);
      const int ax = std::clamp(fx, ix0, ix1), bx = std::clamp(fx + 1, ix0, ix1);
      const int ay = std::clamp(fy, iy0, iy1), by = std::clamp(fy + 1, iy0, iy1);
      const u32* ra = px + static_cast<size_t>(ay) * stride;
      const u32* rb = px + static_cast<size_t>(by) * stride;
      out[x - px0] = Lerp(Lerp(ra[ax], ra[bx], wx), Lerp(rb[ax], rb[bx], wx), wy);
    }
  };
  if (img.uniform) {
    const u32 one = tint(px[0]);
    for (int y = py0; y < py1 && one != 0; ++y) {
      int xa, xb;
      if (!span(y, xa, xb)) continue;
      u32* row = &frame_[static_cast<size_t>(y) * static_cast<size_t>(width_)];
      for (int x = xa; x < xb; ++x) row[x] = Over(one, row[x]);
    }
    return;
  }

  // A picture left in place samples the same texels every frame: those
  // samples are kept and blended again.
  const float key[10] = {toTexel.a,  toTexel.b, toTexel.c, toTexel.d, toTexel.tx,
                         toTexel.ty, sx0,       sy0,       sx1,       sy1};
  Resampled* hit = nullptr;
  Resampled* spare = nullptr;
  for (Resampled& r : resampled_) {
    if (r.image == img.id && r.px0 == px0 && r.py0 == py0 && r.px1 == px1 && r.py1 == py1 &&
        std::equal(key, key + 10, r.key)) {
      hit = &r;
      break;
    }
    // Older than last frame: what moved leaves these, and their memory is reused.
    if (r.used + 1 < frame_no_ && (!spare || r.used < spare->used)) spare = &r;
  }
  if (!hit) {
    if (!spare) spare = &resampled_.emplace_back();
    hit = spare;
    hit->image = img.id;
    std::copy(key, key + 10, hit->key);
    hit->px0 = px0;
    hit->py0 = py0;
    hit->px1 = px1;
    hit->py1 = py1;
    const size_t w = static_cast<size_t>(px1 - px0);
    hit->spans.assign(static_cast<size_t>(py1 - py0) * 4, 0);
    hit->samples.resize(w * static_cast<size_t>(py1 - py0));
    for (int y = py0; y < py1; ++y) {
      int xa, xb;
      if (!span(y, xa, xb)) continue;
      const size_t ry = static_cast<size_t>(y - py0);
      const u32* in = &hit->samples[ry * w];
      sample(y, xa, xb, &hit->samples[ry * w]);
      // The longest opaque run: copied, not blended, under a plain tint.
      int oa = xa, ob = xa;
      for (int x = xa; x < xb;) {
        if ((in[x - px0] >> 24) != 255) {
          ++x;
          continue;
        }
        const int from = x;
        while (x < xb && (in[x - px0] >> 24) == 255) ++x;
        if (x - from > ob - oa) oa = from, ob = x;
      }
      int* sp = &hit->spans[ry * 4];
      sp[0] = xa, sp[1] = oa, sp[2] = ob, sp[3] = xb;
    }
  }
  hit->used = frame_no_;
  const size_t w = static_cast<size_t>(px1 - px0);
  for (int y = py0; y < py1; ++y) {
    const size_t ry = static_cast<size_t>(y - py0);
    const int* sp = &hit->spans[ry * 4];
    const int xa = sp[0], oa = sp[1], ob = sp[2], xb = sp[3];
    if (xa >= xb) continue;
    u32* row = &frame_[static_cast<size_t>(y) * static_cast<size_t>(width_)];
    const u32* in = &hit->samples[ry * w];
    if (tint.plain) {
      for (int x = xa; x < oa; ++x) row[x] = Over(in[x - px0], row[x]);
      std::copy(in + (oa - px0), in + (ob - px0), row + oa);
      for (int x = ob; x < xb; ++x) row[x] = Over(in[x - px0], row[x]);
    } else
      for (int x = xa; x < xb; ++x) row[x] = Over(tint(in[x - px0]), row[x]);
  }
}

RgbImage SoftwareCanvas::ReadPixels() {
  RgbImage img;
  img.width = width_;
  img.height = height_;
  img.pixels.resize(frame_.size() * 3);
  for (size_t i = 0; i < frame_.size(); ++i) {
    img.pixels[i * 3] = static_cast<std::uint8_t>(frame_[i] >> 16);
    img.pixels[i * 3 + 1] = static_cast<std::uint8_t>(frame_[i] >> 8);
    img.pixels[i * 3 + 2] = static_cast<std::uint8_t>(frame_[i]);
  }
  return img;
}

void SoftwareCanvas::Present() {
  if (!window_) return;
  SDL_Surface* target = SDL_GetWindowSurface(window_);
  if (!target) return;
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormatFrom(frame_.data(), width_, height_, 32,
                                                          width_ * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!frame) return;
  SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
  if (frame->w == target->w && frame->h == target->h)
    SDL_BlitSurface(frame, nullptr, target, nullptr);
  else
    SDL_BlitScaled(frame, nullptr, target, nullptr);
  SDL_FreeSurface(frame);
  SDL_UpdateWindowSurface(window_);
}

}  // namespace engine::render
