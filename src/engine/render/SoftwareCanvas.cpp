#include "engine/render/SoftwareCanvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Log.h"

namespace engine::render {

using u32 = std::uint32_t;

class SoftImage : public CanvasImage {
 public:
  std::vector<u32> pixels;  // premultiplied ARGB
  // Per row, the run from the first to past the last pixel that is not
  // transparent, and the longest run within it that is wholly opaque:
  // copies skip clear margins and move opaque runs without blending.
  struct Run {
    int begin = 0, end = 0;
    int solidBegin = 0, solidEnd = 0;
  };
  std::vector<Run> runs;
  // The smallest rectangle holding every pixel that is not clear: a copy
  // touches nothing outside it, so a picture moved repaints no more.
  int contentX0 = 0, contentY0 = 0, contentX1 = 0, contentY1 = 0;
  // Every pixel the same (a dim, a flat panel): any sample of it is that
  // pixel, so scaled draws blend one colour.
  bool uniform = false;
  std::uint64_t id = 0;  // unique to this picture, unlike its address

  // The picture under the one tint it was drawn with two frames running (a
  // label's ink): blended as a plain picture, the tint applied once. Its
  // opaque runs are the picture's own under an opaque tint, none otherwise.
  mutable std::vector<u32> tinted;
  mutable u32 tintedWith = 0xffffffffu, lastTint = 0xffffffffu;
  mutable std::uint64_t lastTintFrame = 0;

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
      r.solidBegin = r.solidEnd = b;
      for (int x = b; x < e;) {
        if ((row[x] >> 24) != 255) {
          ++x;
          continue;
        }
        const int from = x;
        while (x < e && (row[x] >> 24) == 255) ++x;
        if (x - from > r.solidEnd - r.solidBegin) r.solidBegin = from, r.solidEnd = x;
      }
    }
    contentX0 = width, contentY0 = height, contentX1 = contentY1 = 0;
    for (int y = 0; y < height; ++y) {
      const Run& r = runs[static_cast<size_t>(y)];
      if (r.begin >= r.end) continue;
      contentX0 = std::min(contentX0, r.begin), contentX1 = std::max(contentX1, r.end);
      contentY0 = std::min(contentY0, y), contentY1 = y + 1;
    }
  }
  // Whether the rows [y0, y1) are opaque over the columns [x0, x1).
  bool Solid(int x0, int y0, int x1, int y1) const {
    for (int y = y0; y < y1; ++y) {
      const Run& r = runs[static_cast<size_t>(y)];
      if (r.solidBegin > x0 || r.solidEnd < x1) return false;
    }
    return true;
  }
};

namespace {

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
      : Tint((Byte(c.a) << 24) | (Mul255(Byte(c.r), Byte(c.a)) << 16) |
             (Mul255(Byte(c.g), Byte(c.a)) << 8) | Mul255(Byte(c.b), Byte(c.a))) {}
  // From its premultiplied ARGB bytes.
  explicit Tint(u32 argb)
      : a(argb >> 24), r((argb >> 16) & 255), g((argb >> 8) & 255), b(argb & 255) {
    plain = a == 255 && r == 255 && g == 255 && b == 255;
    grey = r == g && g == b && r == a;  // white at some alpha
  }
  u32 argb() const { return (a << 24) | (r << 16) | (g << 8) | b; }
  [[gnu::always_inline]] u32 operator()(u32 p) const {
    if (plain) return p;
    if (grey) return ScaleAll(p, a);
    return (Mul255(p >> 24, a) << 24) | (Mul255((p >> 16) & 255, r) << 16) |
           (Mul255((p >> 8) & 255, g) << 8) | Mul255(p & 255, b);
  }
  u32 a, r, g, b;
  bool plain, grey;
};

// Keeps img's pixels under tint when it was drawn with it the frame before.
void NoteTint(const SoftImage& img, u32 tint, std::uint64_t frame) {
  if (img.tintedWith == tint) return;
  if (img.lastTint == tint && img.lastTintFrame + 1 == frame) {
    const Tint t(tint);
    img.tinted.resize(img.pixels.size());
    std::transform(img.pixels.begin(), img.pixels.end(), img.tinted.begin(), t);
    img.tintedWith = tint;
  }
  img.lastTint = tint;
  img.lastTintFrame = frame;
}

// Four pixels at a time, each channel in a 16-bit lane: every product
// above fits 16 bits, so these give exactly what the one-pixel forms give.
using Px4 = u32 __attribute__((vector_size(16)));
using Lanes = std::uint16_t __attribute__((vector_size(16)));
constexpr int kBatch = 4;

[[gnu::always_inline]] inline Px4 Load4(const u32* p) {
  Px4 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
[[gnu::always_inline]] inline void Store4(u32* p, Px4 v) {
  std::memcpy(p, &v, sizeof v);
}
// Whether four pixels are all clear, read as two words: no lanes to gather.
[[gnu::always_inline]] inline bool Clear4(const u32* p) {
  std::uint64_t lo, hi;
  std::memcpy(&lo, p, sizeof lo);
  std::memcpy(&hi, p + 2, sizeof hi);
  return (lo | hi) == 0;
}

// Channels times factors / 255, as Mul255: kRb holds the blue and red
// factors of each pixel, kAg the green and alpha ones.
[[gnu::always_inline]] inline Px4 Scale4(Px4 p, Lanes kRb, Lanes kAg) {
  Lanes rb = reinterpret_cast<Lanes>(p & 0x00ff00ffu) * kRb + 0x80;
  rb = (rb + (rb >> 8)) >> 8;
  Lanes ag = reinterpret_cast<Lanes>((p >> 8) & 0x00ff00ffu) * kAg + 0x80;
  ag = (ag + (ag >> 8)) >> 8;
  return reinterpret_cast<Px4>(rb) | (reinterpret_cast<Px4>(ag) << 8);
}

// Over, four pixels.
[[gnu::always_inline]] inline Px4 Over4(Px4 s, Px4 d) {
  const Px4 k = 255 - (s >> 24);
  const Lanes k2 = reinterpret_cast<Lanes>(k | (k << 16));
  return s + Scale4(d, k2, k2);
}

// Lerp, four pixels; k2 holds each pixel's k of 256 in both its lanes.
[[gnu::always_inline]] inline Px4 Lerp4(Px4 a, Px4 b, Lanes k2) {
  const Lanes ik2 = 256 - k2;
  const Lanes rb = (reinterpret_cast<Lanes>(a & 0x00ff00ffu) * ik2 +
                    reinterpret_cast<Lanes>(b & 0x00ff00ffu) * k2) >>
                   8;
  const Lanes ag = (reinterpret_cast<Lanes>((a >> 8) & 0x00ff00ffu) * ik2 +
                    reinterpret_cast<Lanes>((b >> 8) & 0x00ff00ffu) * k2) &
                   0xff00;
  return reinterpret_cast<Px4>(rb) | reinterpret_cast<Px4>(ag);
}

// Premultiplied src over row, n pixels, under a tint. Clear pixels leave the
// row as it is (glyphs' gaps, a picture's margins): four in a row are skipped.
void BlendRow(const u32* src, u32* row, int n, const Tint& tint) {
  int x = 0;
  if (tint.plain) {
    for (; x + kBatch <= n; x += kBatch)
      if (!Clear4(src + x)) Store4(row + x, Over4(Load4(src + x), Load4(row + x)));
    for (; x < n; ++x) row[x] = Over(src[x], row[x]);
    return;
  }
  const Lanes kRb = reinterpret_cast<Lanes>(Px4{} + ((tint.r << 16) | tint.b));
  const Lanes kAg = reinterpret_cast<Lanes>(Px4{} + ((tint.a << 16) | tint.g));
  for (; x + kBatch <= n; x += kBatch)
    if (!Clear4(src + x)) Store4(row + x, Over4(Scale4(Load4(src + x), kRb, kAg), Load4(row + x)));
  for (; x < n; ++x) row[x] = Over(tint(src[x]), row[x]);
}

// One premultiplied colour over row, n pixels.
void BlendRow(u32 p, u32* row, int n) {
  int x = 0;
  const Px4 s = Px4{} + p;
  for (; x + kBatch <= n; x += kBatch) Store4(row + x, Over4(s, Load4(row + x)));
  for (; x < n; ++x) row[x] = Over(p, row[x]);
}

bool Upright(const Affine2& m) {
  return m.b == 0 && m.c == 0 && m.a > 0 && m.d < 0;
}

}  // namespace

namespace {

// Where each pixel centre of a stretched or turned draw falls in its picture:
// texel positions step in 16.16 fixed point along a row, and the run of
// pixels inside the picture is found per row, not tested per pixel. Every
// row is measured from the left of the draw's own box, so a part of it paints
// exactly what the whole would.
struct TexelMap {
  TexelMap(const SoftImage& img, float u0, float v0, float u1, float v1, const Affine2& m, float x0,
           float y0, float x1, float y1, const SoftwareCanvas::Rect& box)
      : sx0(u0 * static_cast<float>(img.width)),
        sy0(v0 * static_cast<float>(img.height)),
        sx1(u1 * static_cast<float>(img.width)),
        sy1(v1 * static_cast<float>(img.height)),
        px0(box.x0),
        px1(box.x1) {
    const float kx = (sx1 - sx0) / (x1 - x0), ky = (sy1 - sy0) / (y1 - y0);
    toTexel = Affine2{kx, 0, 0, -ky, sx0 - x0 * kx, sy0 + y1 * ky} * m.Inverse();
    ix0 = std::clamp(static_cast<int>(std::floor(sx0)), 0, img.width - 1);
    iy0 = std::clamp(static_cast<int>(std::floor(sy0)), 0, img.height - 1);
    ix1 = std::clamp(static_cast<int>(std::ceil(sx1)) - 1, ix0, img.width - 1);
    iy1 = std::clamp(static_cast<int>(std::ceil(sy1)) - 1, iy0, img.height - 1);
    stepX = static_cast<std::int32_t>(std::lround(toTexel.a * 65536));
    stepY = static_cast<std::int32_t>(std::lround(toTexel.b * 65536));
    image = &img;
    px = img.pixels.data();
    stride = static_cast<size_t>(img.width);
  }

  // The pixels [xa, xb) of row y whose centres fall inside the picture.
  bool Span(int y, int& xa, int& xb) const {
    const Vec2 t = RowStart(y);
    float lo = 0, hi = static_cast<float>(px1 - px0);
    Narrow(t.x, toTexel.a, sx0, sx1, lo, hi);
    Narrow(t.y, toTexel.b, sy0, sy1, lo, hi);
    if (hi <= lo) return false;
    xa = px0 + std::max(0, static_cast<int>(std::ceil(lo - 1e-4f)));
    xb = px0 + std::min(px1 - px0, static_cast<int>(std::ceil(hi - 1e-4f)));
    return xa < xb;
  }

  // An upright draw's texel columns and weights along a row: the same for
  // every row that starts at the same column and texel position. Texel rows
  // blended along those columns are kept too: the next row of pixels mostly
  // reads one of the two rows this one read.
  struct Columns {
    std::int32_t fxp = 0;
    int xa = 0, xb = 0;
    bool valid = false;
    std::vector<int> a, b;
    std::vector<u32> k;      // the weight in both lanes
    int kept[2] = {-1, -1};  // the texel rows in across[0] and across[1]
    std::vector<u32> across[2];
  };

  // The samples of row y over [xa, xb), untinted, into out[x - px0]; cols
  // keeps an upright row's columns for the next.
  void Sample(int y, int xa, int xb, u32* out, Columns& cols) const {
    const Vec2 t = RowStart(y);
    const float off = static_cast<float>(xa - px0);
    // Minus half a texel: bilinear weights are about texel centres.
    auto fxp = static_cast<std::int32_t>(std::lround((t.x + toTexel.a * off - 0.5f) * 65536));
    auto fyp = static_cast<std::int32_t>(std::lround((t.y + toTexel.b * off - 0.5f) * 65536));
    if (stepY == 0) {
      // Upright: the row's two texel rows and their weight stay put.
      const int fy = fyp >> 16;
      const auto wy = static_cast<u32>((fyp >> 8) & 255);
      const auto n = static_cast<size_t>(xb - xa);
      if (!cols.valid || cols.fxp != fxp || cols.xa != xa || cols.xb != xb) {
        cols.valid = true, cols.fxp = fxp, cols.xa = xa, cols.xb = xb;
        cols.kept[0] = cols.kept[1] = -1;
        cols.a.resize(n), cols.b.resize(n), cols.k.resize(n);
        cols.across[0].resize(n), cols.across[1].resize(n);
        for (size_t i = 0; i < n; ++i, fxp += stepX) {
          const int fx = fxp >> 16;
          const auto wx = static_cast<u32>((fxp >> 8) & 255);
          cols.a[i] = std::clamp(fx, ix0, ix1), cols.b[i] = std::clamp(fx + 1, ix0, ix1);
          cols.k[i] = wx | (wx << 16);
        }
      }
      const int ya = std::clamp(fy, iy0, iy1), yb = std::clamp(fy + 1, iy0, iy1);
      const u32* ha = Across(ya, yb, cols);
      const u32* hb = Across(yb, ya, cols);
      u32* o = out + (xa - px0);
      const Lanes wy2 = reinterpret_cast<Lanes>(Px4{} + (wy | (wy << 16)));
      size_t i = 0;
      for (; i + kBatch <= n; i += kBatch) Store4(o + i, Lerp4(Load4(ha + i), Load4(hb + i), wy2));
      for (; i < n; ++i) o[i] = Lerp(ha[i], hb[i], wy);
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
  }

  // Texel row ty blended along cols' columns, kept in the slot that does not
  // hold texel row other.
  const u32* Across(int ty, int other, Columns& cols) const {
    for (int s = 0; s < 2; ++s)
      if (cols.kept[s] == ty) return cols.across[s].data();
    const int s = cols.kept[0] == other && other != ty ? 1 : 0;
    cols.kept[s] = ty;
    u32* h = cols.across[s].data();
    const u32* r = px + static_cast<size_t>(ty) * stride;
    const int* ax = cols.a.data();
    const int* bx = cols.b.data();
    const u32* k = cols.k.data();
    const auto n = static_cast<size_t>(cols.xb - cols.xa);
    // Columns whose two texels both lie in the row's clear margins blend to
    // clear; the columns only grow along the row.
    const SoftImage::Run& run = image->runs[static_cast<size_t>(ty)];
    const size_t i0 = static_cast<size_t>(std::lower_bound(bx, bx + n, run.begin) - bx);
    const size_t i1 = std::max(i0, static_cast<size_t>(std::lower_bound(ax, ax + n, run.end) - ax));
    std::fill(h, h + i0, 0u);
    std::fill(h + i1, h + n, 0u);
    size_t i = i0;
    for (; i + kBatch <= i1; i += kBatch) {
      const Lanes wx2 = reinterpret_cast<Lanes>(Load4(k + i));
      const Px4 a{r[ax[i]], r[ax[i + 1]], r[ax[i + 2]], r[ax[i + 3]]};
      const Px4 b{r[bx[i]], r[bx[i + 1]], r[bx[i + 2]], r[bx[i + 3]]};
      Store4(h + i, Lerp4(a, b, wx2));
    }
    for (; i < i1; ++i) h[i] = Lerp(r[ax[i]], r[bx[i]], k[i] & 255);
    return h;
  }

  Vec2 RowStart(int y) const {
    return toTexel.Apply({static_cast<float>(px0) + 0.5f, static_cast<float>(y) + 0.5f});
  }
  // Narrows [lo, hi) to the x where loV <= v0 + d * (x - px0) < hiV.
  static void Narrow(float v0, float d, float loV, float hiV, float& lo, float& hi) {
    if (d == 0) {
      if (v0 < loV || v0 >= hiV) hi = lo;
      return;
    }
    float a = (loV - v0) / d, b = (hiV - v0) / d;
    if (a > b) std::swap(a, b);
    lo = std::max(lo, a);
    hi = std::min(hi, b);
  }

  float sx0, sy0, sx1, sy1;
  int px0, px1;
  Affine2 toTexel;
  int ix0 = 0, iy0 = 0, ix1 = 0, iy1 = 0;
  std::int32_t stepX = 0, stepY = 0;
  const SoftImage* image = nullptr;
  const u32* px = nullptr;
  size_t stride = 0;
};

template <class Key>
TexelMap MapOf(const SoftImage& img, const Key& k, const SoftwareCanvas::Rect& box) {
  return TexelMap(img, k.u0, k.v0, k.u1, k.v1, k.m, k.x0, k.y0, k.x1, k.y1, box);
}

u32 Opaque(Color c) {
  return 0xff000000u | (Byte(c.r) << 16) | (Byte(c.g) << 8) | Byte(c.b);
}

// Rectangles that overlap or nearly touch become one: fewer passes over the
// operations, at the cost of a few pixels painted that did not change.
void Merge(std::vector<SoftwareCanvas::Rect>& rects) {
  constexpr std::int64_t kSlack = 32 * 32;
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < rects.size() && !merged; ++i)
      for (size_t j = i + 1; j < rects.size(); ++j) {
        const SoftwareCanvas::Rect u = rects[i].Union(rects[j]);
        if (u.area() > rects[i].area() + rects[j].area() + kSlack) continue;
        rects[i] = u;
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
        merged = true;
        break;
      }
  }
}

}  // namespace

SoftwareCanvas::Rect SoftwareCanvas::Rect::Intersect(const Rect& o) const {
  return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

SoftwareCanvas::Rect SoftwareCanvas::Rect::Union(const Rect& o) const {
  if (empty()) return o;
  if (o.empty()) return *this;
  return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

SoftwareCanvas::SoftwareCanvas(int width, int height, SDL_Window* window)
    : width_(0), height_(0), window_(window) {
  Resize(width, height);
  // An uncovered or restored window shows the whole frame again.
  if (window_) SDL_AddEventWatch(&SoftwareCanvas::OnEvent, this);
}

SoftwareCanvas::~SoftwareCanvas() {
  if (window_) SDL_DelEventWatch(&SoftwareCanvas::OnEvent, this);
}

int SoftwareCanvas::OnEvent(void* self, SDL_Event* e) {
  auto* canvas = static_cast<SoftwareCanvas*>(self);
  if (e->type == SDL_WINDOWEVENT && e->window.windowID == SDL_GetWindowID(canvas->window_))
    switch (e->window.event) {
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        canvas->presentAll_ = true;
        break;
      default:
        break;
    }
  return 0;
}

void SoftwareCanvas::Resize(int w, int h) {
  if (w == width_ && h == height_) return;
  width_ = std::max(1, w);
  height_ = std::max(1, h);
  own_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0xff000000u);
  frame_ = own_.data();
  stride_ = static_cast<size_t>(width_);
  surface_ = nullptr;
  shownValid_ = false;
  presentAll_ = true;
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
  if (window_) {
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (target && target->w > 0 && target->h > 0) {
      Resize(target->w, target->h);
      Bind(target);
    } else if (surface_) {
      Bind(nullptr);  // the surface drawn into is gone
    }
  }
  w = width_;
  h = height_;
}

void SoftwareCanvas::Bind(SDL_Surface* target) {
  const bool direct = target && target->w == width_ && target->h == height_ &&
                      !SDL_MUSTLOCK(target) && target->pitch % 4 == 0 &&
                      (target->format->format == SDL_PIXELFORMAT_RGB888 ||
                       target->format->format == SDL_PIXELFORMAT_ARGB8888);
  u32* pixels = direct ? static_cast<u32*>(target->pixels) : own_.data();
  if (pixels == frame_ && (direct ? target : nullptr) == surface_) return;
  // Another place to draw: what it holds is not the last frame.
  frame_ = pixels;
  stride_ = direct ? static_cast<size_t>(target->pitch / 4) : static_cast<size_t>(width_);
  surface_ = direct ? target : nullptr;
  if (direct) {
    std::vector<u32>().swap(own_);
  } else if (own_.empty()) {
    own_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0xff000000u);
    frame_ = own_.data();
  }
  Invalidate();
}

void SoftwareCanvas::Clear(Color c) {
  ops_.clear();
  clear_ = Opaque(c);
  cleared_ = recording_ = true;
}

void SoftwareCanvas::SetClip(const PixelRect* clip) {
  if (!clip) {
    clip_ = Whole();
    return;
  }
  clip_.x0 = std::clamp(clip->x, 0, width_);
  clip_.y0 = std::clamp(clip->y, 0, height_);
  clip_.x1 = std::clamp(clip->x + clip->w, clip_.x0, width_);
  clip_.y1 = std::clamp(clip->y + clip->h, clip_.y0, height_);
}

SoftwareCanvas::Rect SoftwareCanvas::Box(const Affine2& m, float x0, float y0, float x1, float y1,
                                         const Rect& clip) {
  const Vec2 c[4] = {m.Apply({x0, y0}), m.Apply({x1, y0}), m.Apply({x0, y1}), m.Apply({x1, y1})};
  float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
  for (const Vec2& p : c) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return Rect{static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)),
              static_cast<int>(std::ceil(maxX)), static_cast<int>(std::ceil(maxY))}
      .Intersect(clip);
}

void SoftwareCanvas::Record(const Op& op) {
  if (op.key.box.empty()) return;
  recording_ = true;
  ops_.push_back(op);
}

void SoftwareCanvas::Fill(const Affine2& m, float x0, float y0, float x1, float y1, Color c) {
  const Tint tint(c);
  if (tint.a == 0) return;
  Op op;
  op.key.tint = tint.argb();
  if (Upright(m)) {
    // Edges rounded to whole pixels, as the GPU path draws them.
    const Vec2 tl = m.Apply({x0, y1}), br = m.Apply({x1, y0});
    op.key.path = Path::kFill;
    op.key.box = Rect{static_cast<int>(std::lround(tl.x)), static_cast<int>(std::lround(tl.y)),
                      static_cast<int>(std::lround(br.x)), static_cast<int>(std::lround(br.y))}
                     .Intersect(clip_);
    return Record(op);
  }
  if (m.a * m.d - m.b * m.c == 0) return;
  op.key.path = Path::kFillTurned;
  op.key.box = Box(m, x0, y0, x1, y1, clip_);
  op.key.m = m;
  op.key.x0 = x0, op.key.y0 = y0, op.key.x1 = x1, op.key.y1 = y1;
  Record(op);
}

void SoftwareCanvas::Draw(const CanvasImage& image, float u0, float v0, float u1, float v1,
                          const Affine2& m, float x0, float y0, float x1, float y1, Color c) {
  const auto& img = static_cast<const SoftImage&>(image);
  const Tint tint(c);
  if (tint.a == 0 || img.width <= 0 || img.height <= 0) return;
  const float W = static_cast<float>(img.width), H = static_cast<float>(img.height);
  const float sx0 = u0 * W, sy0 = v0 * H, sx1 = u1 * W, sy1 = v1 * H;
  if (sx1 - sx0 <= 0 || sy1 - sy0 <= 0 || x1 <= x0 || y1 <= y0) return;
  Op op;
  op.image = &img;
  op.key.image = img.id;
  op.key.tint = tint.argb();
  if (Upright(m)) {
    const Vec2 tl = m.Apply({x0, y1}), br = m.Apply({x1, y0});
    const bool wholeSource =
        std::fabs(sx0 - std::round(sx0)) < 0.01f && std::fabs(sy0 - std::round(sy0)) < 0.01f;
    // Within a pixel of the picture's own size: copied pixel for pixel, sharp.
    if (wholeSource && std::fabs((br.x - tl.x) - (sx1 - sx0)) <= 1.0f &&
        std::fabs((br.y - tl.y) - (sy1 - sy0)) <= 1.0f) {
      Op::Key& k = op.key;
      k.path = Path::kCopy;
      k.sx = static_cast<int>(std::lround(sx0));
      k.sy = static_cast<int>(std::lround(sy0));
      const int sw = std::min(img.width - k.sx, static_cast<int>(std::lround(sx1 - sx0)));
      const int sh = std::min(img.height - k.sy, static_cast<int>(std::lround(sy1 - sy0)));
      k.dx = static_cast<int>(std::lround(tl.x));
      k.dy = static_cast<int>(std::lround(tl.y));
      const int shiftX = k.dx - k.sx, shiftY = k.dy - k.sy;  // picture to frame
      k.box = Rect{k.dx, k.dy, k.dx + sw, k.dy + sh}.Intersect(clip_).Intersect(
          {img.contentX0 + shiftX, img.contentY0 + shiftY, img.contentX1 + shiftX,
           img.contentY1 + shiftY});
      if (!tint.plain && !k.box.empty()) NoteTint(img, k.tint, frame_no_);
      return Record(op);
    }
  }
  // Everything else is sampled bilinearly.
  if (m.a * m.d - m.b * m.c == 0) return;
  Op::Key& k = op.key;
  k.path = img.uniform ? Path::kUniform : Path::kSampled;
  k.box = Box(m, x0, y0, x1, y1, clip_);
  k.u0 = u0, k.v0 = v0, k.u1 = u1, k.v1 = v1;
  k.m = m;
  k.x0 = x0, k.y0 = y0, k.x1 = x1, k.y1 = y1;
  Record(op);
}

void SoftwareCanvas::Invalidate() {
  shownValid_ = false;
  presentAll_ = true;
}

void SoftwareCanvas::EndFrame() {
  if (!recording_) return;
  recording_ = false;
  ++frame_no_;
  // Samples unused for a second are let go.
  std::erase_if(resampled_, [this](const Resampled& r) { return r.used + 60 < frame_no_; });
  repainted_ = 0;
  if (!cleared_) {
    // Drawn over the frame as it stands: nothing to compare with.
    for (const Op& op : ops_) Paint(op, op.key.box);
    repainted_ = Whole().area();
    unpresented_.push_back(Whole());
    shownValid_ = false;
    ops_.clear();
    return;
  }
  const std::vector<Rect> changes = Changes();
  for (const Rect& r : changes) {
    Repaint(r);
    repainted_ += r.area();
  }
  unpresented_.insert(unpresented_.end(), changes.begin(), changes.end());
  std::swap(shown_, ops_);
  ops_.clear();
  shownClear_ = clear_;
  shownValid_ = true;
  cleared_ = false;
}

std::vector<SoftwareCanvas::Rect> SoftwareCanvas::Changes() const {
  if (!shownValid_ || clear_ != shownClear_) return {Whole()};
  // Operations matched in order between the two frames paint the same
  // pixels in the same order; the boxes of the rest are what changed. A
  // greedy walk finds the matches: an operation inserted or removed is
  // found a few places ahead.
  constexpr size_t kLookahead = 16;
  auto same = [](const Op& a, const Op& b) {
    return std::memcmp(&a.key, &b.key, sizeof(Op::Key)) == 0;
  };
  std::vector<Rect> rects;
  size_t i = 0, j = 0;
  const size_t n = shown_.size(), k = ops_.size();
  while (i < n && j < k) {
    if (same(shown_[i], ops_[j])) {
      ++i, ++j;
      continue;
    }
    size_t ahead = 1;
    while (ahead <= kLookahead && !(j + ahead < k && same(shown_[i], ops_[j + ahead])) &&
           !(i + ahead < n && same(shown_[i + ahead], ops_[j])))
      ++ahead;
    if (ahead > kLookahead) {
      rects.push_back(shown_[i++].key.box);
      rects.push_back(ops_[j++].key.box);
    } else if (j + ahead < k && same(shown_[i], ops_[j + ahead])) {
      for (; ahead > 0; --ahead) rects.push_back(ops_[j++].key.box);  // drawn anew
    } else {
      for (; ahead > 0; --ahead) rects.push_back(shown_[i++].key.box);  // gone
    }
  }
  for (; i < n; ++i) rects.push_back(shown_[i].key.box);
  for (; j < k; ++j) rects.push_back(ops_[j].key.box);
  if (rects.empty()) return {};
  if (rects.size() > 256) return {Whole()};
  Merge(rects);
  std::int64_t area = 0;
  for (const Rect& r : rects) area += r.area();
  if (area * 4 > Whole().area() * 3) return {Whole()};
  return rects;
}

void SoftwareCanvas::Repaint(const Rect& r) {
  // What lies under the last operation that paints all of r opaquely is
  // hidden: painting starts there.
  size_t first = ops_.size();
  while (first > 0 && !Covers(ops_[first - 1], r)) --first;
  if (first == 0)
    for (int y = r.y0; y < r.y1; ++y) {
      u32* row = Row(y);
      std::fill(row + r.x0, row + r.x1, clear_);
    }
  else
    --first;
  live_.clear();
  for (size_t i = first; i < ops_.size(); ++i)
    if (!ops_[i].key.box.Intersect(r).empty()) live_.push_back(i);
  for (size_t k = 0; k < live_.size(); ++k) {
    const Op& op = ops_[live_[k]];
    const Rect part = op.key.box.Intersect(r);
    if (op.key.path != Path::kCopy) {
      Paint(op, part);
      continue;
    }
    // A copy skips the pixels that an operation above paints opaquely.
    above_.clear();
    for (size_t j = k + 1; j < live_.size(); ++j) {
      const Op& o = ops_[live_[j]];
      if (MayBeSolid(o) && !o.key.box.Intersect(part).empty()) above_.push_back(&o);
    }
    if (above_.empty()) {
      for (int y = part.y0; y < part.y1; ++y) CopyRow(op, y, part.x0, part.x1);
      continue;
    }
    for (int y = part.y0; y < part.y1; ++y) {
      runs_.clear();
      for (const Op* o : above_) {
        int a, b;
        if (SolidRun(*o, y, a, b) && a < part.x1 && b > part.x0) runs_.push_back({a, b});
      }
      std::sort(runs_.begin(), runs_.end());
      int x = part.x0;
      for (const auto& [a, b] : runs_) {
        if (a > x) CopyRow(op, y, x, std::min(a, part.x1));
        x = std::max(x, b);
        if (x >= part.x1) break;
      }
      if (x < part.x1) CopyRow(op, y, x, part.x1);
    }
  }
}

bool SoftwareCanvas::MayBeSolid(const Op& op) {
  const Op::Key& k = op.key;
  if (k.path == Path::kFill) return (k.tint >> 24) == 255;
  return k.path == Path::kCopy && k.tint == 0xffffffffu;
}

bool SoftwareCanvas::SolidRun(const Op& op, int y, int& a, int& b) {
  const Op::Key& k = op.key;
  if (y < k.box.y0 || y >= k.box.y1) return false;
  if (k.path == Path::kFill) {
    a = k.box.x0, b = k.box.x1;
    return true;
  }
  const SoftImage::Run& run = op.image->runs[static_cast<size_t>(k.sy + y - k.dy)];
  const int shift = k.dx - k.sx;
  a = std::max(k.box.x0, run.solidBegin + shift);
  b = std::min(k.box.x1, run.solidEnd + shift);
  return a < b;
}

bool SoftwareCanvas::Covers(const Op& op, const Rect& r) {
  const Op::Key& k = op.key;
  if (k.box.Intersect(r) != r) return false;
  if (k.path == Path::kFill) return (k.tint >> 24) == 255;
  if (k.path != Path::kCopy || k.tint != 0xffffffffu) return false;
  const int sx = k.sx - k.dx, sy = k.sy - k.dy;  // frame to picture
  return op.image->Solid(r.x0 + sx, r.y0 + sy, r.x1 + sx, r.y1 + sy);
}

void SoftwareCanvas::Paint(const Op& op, const Rect& r) {
  switch (op.key.path) {
    case Path::kFill:
      return FillRect(op, r);
    case Path::kFillTurned:
      return FillTurned(op, r);
    case Path::kCopy:
      return Copy(op, r);
    case Path::kUniform:
      return BlendUniform(op, r);
    case Path::kSampled:
      return BlendSamples(op, r);
  }
}

void SoftwareCanvas::FillRect(const Op& op, const Rect& r) {
  const Tint tint(op.key.tint);
  const u32 p = op.key.tint;
  for (int y = r.y0; y < r.y1; ++y) {
    u32* row = Row(y);
    if (tint.a == 255)
      std::fill(row + r.x0, row + r.x1, p);
    else
      BlendRow(p, row + r.x0, r.x1 - r.x0);
  }
}

void SoftwareCanvas::FillTurned(const Op& op, const Rect& r) {
  const Tint tint(op.key.tint);
  const u32 p = op.key.tint;
  const Op::Key& k = op.key;
  const Affine2 inv = k.m.Inverse();
  for (int y = r.y0; y < r.y1; ++y) {
    u32* row = Row(y);
    // Stepped from the left of the whole box, as a full draw steps.
    Vec2 l = inv.Apply({static_cast<float>(op.key.box.x0) + 0.5f, static_cast<float>(y) + 0.5f});
    for (int x = op.key.box.x0; x < r.x1; ++x, l.x += inv.a, l.y += inv.b)
      if (x >= r.x0 && l.x >= k.x0 && l.x < k.x1 && l.y >= k.y0 && l.y < k.y1)
        row[x] = Over(p, row[x]);
  }
}

void SoftwareCanvas::Copy(const Op& op, const Rect& r) {
  for (int y = r.y0; y < r.y1; ++y) CopyRow(op, y, r.x0, r.x1);
}

void SoftwareCanvas::CopyRow(const Op& op, int y, int x0, int x1) {
  const SoftImage& img = *op.image;
  const Tint tint(op.key.tint);
  u32* row = Row(y);
  const u32* src =
      &img.pixels[static_cast<size_t>(op.key.sy + y - op.key.dy) * static_cast<size_t>(img.width) +
                  static_cast<size_t>(op.key.sx - op.key.dx)];
  const SoftImage::Run& run = img.runs[static_cast<size_t>(op.key.sy + y - op.key.dy)];
  const int shift = op.key.dx - op.key.sx;  // picture column to frame column
  const int a = std::max(x0, run.begin + shift), b = std::min(x1, run.end + shift);
  if (a >= b) return;
  if (!tint.plain) {
    if (img.tintedWith != op.key.tint) return BlendRow(src + a, row + a, b - a, tint);
    src = img.tinted.data() + (src - img.pixels.data());
    if (tint.a != 255) return BlendRow(src + a, row + a, b - a, Tint(0xffffffffu));
  }
  const int sa = std::clamp(run.solidBegin + shift, a, b),
            sb = std::clamp(run.solidEnd + shift, sa, b);
  const Tint plain(0xffffffffu);
  BlendRow(src + a, row + a, sa - a, plain);
  std::copy(src + sa, src + sb, row + sa);
  BlendRow(src + sb, row + sb, b - sb, plain);
}

void SoftwareCanvas::BlendUniform(const Op& op, const Rect& r) {
  const u32 one = Tint(op.key.tint)(op.image->pixels[0]);
  if (one == 0) return;
  const TexelMap map = MapOf(*op.image, op.key, op.key.box);
  for (int y = r.y0; y < r.y1; ++y) {
    int xa, xb;
    if (!map.Span(y, xa, xb)) continue;
    u32* row = Row(y);
    const int a = std::max(xa, r.x0), b = std::min(xb, r.x1);
    if ((one >> 24) == 255)
      std::fill(row + std::min(a, b), row + b, one);
    else if (a < b)
      BlendRow(one, row + a, b - a);
  }
}

void SoftwareCanvas::BlendSamples(const Op& op, const Rect& r) {
  const Resampled& s = Samples(op);
  const Tint tint(op.key.tint);
  const int px0 = op.key.box.x0;
  const size_t w = static_cast<size_t>(op.key.box.x1 - op.key.box.x0);
  auto clampX = [&](int x) { return std::clamp(x, r.x0, r.x1); };
  for (int y = r.y0; y < r.y1; ++y) {
    const size_t ry = static_cast<size_t>(y - op.key.box.y0);
    const int* sp = &s.spans[ry * 4];
    const int xa = clampX(sp[0]), oa = clampX(sp[1]), ob = clampX(sp[2]), xb = clampX(sp[3]);
    if (xa >= xb) continue;
    u32* row = Row(y);
    const u32* in = &s.samples[ry * w];
    if (tint.plain) {
      BlendRow(in + (xa - px0), row + xa, oa - xa, tint);
      std::copy(in + (oa - px0), in + (ob - px0), row + oa);
      BlendRow(in + (ob - px0), row + ob, xb - ob, tint);
    } else
      BlendRow(in + (xa - px0), row + xa, xb - xa, tint);
  }
}

// A picture left in place samples the same texels every frame: those samples
// are kept, whatever its tint, and blended again.
const SoftwareCanvas::Resampled& SoftwareCanvas::Samples(const Op& op) {
  const TexelMap map = MapOf(*op.image, op.key, op.key.box);
  const Affine2& t = map.toTexel;
  const float key[10] = {t.a, t.b, t.c, t.d, t.tx, t.ty, map.sx0, map.sy0, map.sx1, map.sy1};
  Resampled* hit = nullptr;
  Resampled* spare = nullptr;
  for (Resampled& r : resampled_) {
    if (r.image == op.key.image && r.box == op.key.box && std::equal(key, key + 10, r.key)) {
      hit = &r;
      break;
    }
    // Older than last frame: what moved leaves these, and their memory is reused.
    if (r.used + 1 < frame_no_ && (!spare || r.used < spare->used)) spare = &r;
  }
  if (!hit) {
    if (!spare) spare = &resampled_.emplace_back();
    hit = spare;
    hit->image = op.key.image;
    std::copy(key, key + 10, hit->key);
    hit->box = op.key.box;
    const Rect& b = op.key.box;
    const size_t w = static_cast<size_t>(b.x1 - b.x0);
    hit->spans.assign(static_cast<size_t>(b.y1 - b.y0) * 4, 0);
    hit->samples.resize(w * static_cast<size_t>(b.y1 - b.y0));
    TexelMap::Columns cols;
    for (int y = b.y0; y < b.y1; ++y) {
      int xa, xb;
      if (!map.Span(y, xa, xb)) continue;
      const size_t ry = static_cast<size_t>(y - b.y0);
      const u32* in = &hit->samples[ry * w];
      map.Sample(y, xa, xb, &hit->samples[ry * w], cols);
      // The longest opaque run: copied, not blended, under a plain tint.
      // A row with no opaque sample (all of the steam) is told by one pass
      // that vectorizes.
      u32 anyOpaque = 0;
      for (int x = xa; x < xb; ++x) anyOpaque |= ((in[x - b.x0] >> 24) + 1) >> 8;
      int oa = xa, ob = xa;
      for (int x = anyOpaque ? xa : xb; x < xb;) {
        if ((in[x - b.x0] >> 24) != 255) {
          ++x;
          continue;
        }
        const int from = x;
        while (x < xb && (in[x - b.x0] >> 24) == 255) ++x;
        if (x - from > ob - oa) oa = from, ob = x;
      }
      int* sp = &hit->spans[ry * 4];
      sp[0] = xa, sp[1] = oa, sp[2] = ob, sp[3] = xb;
    }
  }
  hit->used = frame_no_;
  return *hit;
}

RgbImage SoftwareCanvas::ReadPixels() {
  EndFrame();
  RgbImage img;
  img.width = width_;
  img.height = height_;
  img.pixels.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 3);
  std::uint8_t* out = img.pixels.data();
  for (int y = 0; y < height_; ++y) {
    const u32* row = Row(y);
    for (int x = 0; x < width_; ++x, out += 3) {
      out[0] = static_cast<std::uint8_t>(row[x] >> 16);
      out[1] = static_cast<std::uint8_t>(row[x] >> 8);
      out[2] = static_cast<std::uint8_t>(row[x]);
    }
  }
  return img;
}

void SoftwareCanvas::Present() {
  EndFrame();
  if (!window_) return unpresented_.clear();
  SDL_Surface* target = SDL_GetWindowSurface(window_);
  if (!target) {
    if (surface_) Bind(nullptr);
    return;
  }
  const bool sameSize = target->w == width_ && target->h == height_;
  if (presentAll_ || !sameSize) unpresented_.assign(1, Whole());
  if (unpresented_.empty()) return;  // nothing changed: nothing to show
  Merge(unpresented_);
  std::vector<SDL_Rect> rects;
  for (const Rect& r : unpresented_) rects.push_back({r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0});
  unpresented_.clear();
  // A window of 32-bit RGB with the frame's byte order is drawn into: shown
  // as it is, nothing copied.
  if (surface_) {
    if (target != surface_ || static_cast<u32*>(target->pixels) != frame_) {
      Bind(target);  // the frame went with the old surface: all of it again
      return;
    }
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
    presentAll_ = false;
    return;
  }
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormatFrom(
      frame_, width_, height_, 32, static_cast<int>(stride_ * 4), SDL_PIXELFORMAT_ARGB8888);
  if (!frame) return;
  SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
  if (sameSize) {
    for (SDL_Rect s : rects) {
      SDL_Rect d = s;
      SDL_BlitSurface(frame, &s, target, &d);
    }
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
  } else {
    SDL_BlitScaled(frame, nullptr, target, nullptr);
    SDL_UpdateWindowSurface(window_);
  }
  SDL_FreeSurface(frame);
  presentAll_ = false;
}

}  // namespace engine::render
