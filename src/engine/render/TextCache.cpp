/*
 * Turns a string and a shape into one picture of white glyphs, and hands the same picture back
 * while the pair stays in use. A lookup that misses breaks the text into lines, renders each with
 * SDL_ttf, stacks them in one ARGB block and gives that to the canvas. Lookups stamp the entry
 * with the current frame number, and ending a frame advances that number and drops entries whose
 * stamp is too old.
 */
#include "engine/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/render/Fonts.h"
#include "engine/render/TextLayout.h"

namespace engine::render {

namespace {
// Lines closer than their own height overlap: a plain copy of one line
// would wipe the descenders of the line above. The glyphs are all white, so
// keeping the larger coverage of the two is exact.
void MergeWhite(SDL_Surface* line, SDL_Surface* block, int x0, int y0) {
  SDL_Surface* src = SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!src) return;
  for (int y = 0; y < src->h; ++y) {
    const int by = y0 + y;
    if (by < 0 || by >= block->h) continue;
    const auto* in =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch);
    auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(block->pixels) + by * block->pitch);
    for (int x = 0; x < src->w; ++x) {
      const int bx = x0 + x;
      if (bx < 0 || bx >= block->w) continue;
      // Coverage 0x40 over 0xc0 keeps 0xc0, whichever line came first.
      const Uint32 a = std::max(in[x] >> 24, out[bx] >> 24);
      out[bx] = (a << 24) | 0x00ffffffu;
    }
  }
  SDL_FreeSurface(src);
}
}  // namespace

// Both key forms hash through here, so a view finds the entry stored under an owning key. Whatever
// is mixed in must also be compared by Eq, or equal keys could hash apart.
size_t TextCache::Hash::Of(std::string_view text, const TextShape& s) {
  size_t h = std::hash<std::string_view>{}(text);
  auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  mix(static_cast<size_t>(s.pixelSize));
  mix(static_cast<size_t>(s.bold));
  mix(static_cast<size_t>(s.wrapWidth));
  mix(static_cast<size_t>(s.maxHeight));
  mix(std::hash<float>{}(s.lineSpacing));
  mix(static_cast<size_t>(s.align));
  return h;
}

TextCache::TextCache(Canvas& canvas, Fonts& fonts) : canvas_(canvas), fonts_(fonts) {}

TextCache::~TextCache() = default;

void TextCache::Clear() {
  entries_.clear();
}

const RenderedText& TextCache::Get(std::string_view text, const TextShape& shape) {
  // The view spares a string copy on a hit. The reference returned survives later insertions, but
  // not the entry's removal by EndFrame or Clear. An empty result is stored too, so a text that
  // failed to render is not tried again while it stays in use.
  auto it = entries_.find(KeyView{text, shape});
  if (it == entries_.end())
    it = entries_.emplace(Key{std::string(text), shape}, Render(text, shape)).first;
  it->second.lastUsed = frame_;
  return it->second.image;
}

void TextCache::EndFrame() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // With keepFrames at 300, an entry stamped in frame 0 goes when frame_ reaches 301.
    if (frame_ - it->second.lastUsed > static_cast<std::uint64_t>(keepFrames)) {
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

TextCache::Entry TextCache::Render(std::string_view text, const TextShape& shape) {
  ++renders_;
  Entry out;
  out.lastUsed = frame_;
  TTF_Font* font = fonts_.Get(shape.pixelSize, shape.bold);
  if (!font || text.empty()) return out;

  std::string scratch;
  auto measure = [&](std::string_view piece) -> float {
    if (piece.empty()) return 0;
    scratch.assign(piece);
    int w = 0, h = 0;
    TTF_SizeUTF8(font, scratch.c_str(), &w, &h);
    return static_cast<float>(w);
  };
  std::vector<TextLine> lines = BreakLines(text, static_cast<float>(shape.wrapWidth), measure);
  const int lineHeight = TTF_FontHeight(font);
  const float step = static_cast<float>(TTF_FontLineSkip(font)) * shape.lineSpacing;
  // Rounded from the exact product, so errors do not add up: a step of 20.4 puts lines at 0, 20,
  // 41 and 61.
  auto lineTop = [&](size_t i) {
    return static_cast<int>(std::lround(step * static_cast<float>(i)));
  };
  if (shape.maxHeight > 0)
    while (!lines.empty() && lineTop(lines.size() - 1) + lineHeight > shape.maxHeight)
      lines.pop_back();
  if (lines.empty()) return out;

  std::vector<SDL_Surface*> rendered(lines.size(), nullptr);
  int width = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    // A blank line has no surface but still takes its height in the block.
    if (lines[i].end <= lines[i].begin) continue;
    scratch = StripBreakMarks(text.substr(lines[i].begin, lines[i].end - lines[i].begin));
    if (scratch.empty()) continue;
    rendered[i] = TTF_RenderUTF8_Blended(font, scratch.c_str(), SDL_Color{255, 255, 255, 255});
    if (rendered[i]) width = std::max(width, rendered[i]->w);
  }
  const int height = lineTop(lines.size() - 1) + lineHeight;
  if (width > 0 && height > 0) {
    SDL_Surface* block =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (block) {
      SDL_FillRect(block, nullptr, 0);
      for (size_t i = 0; i < lines.size(); ++i) {
        SDL_Surface* s = rendered[i];
        if (!s) continue;
        // Never negative, as width is the widest line: 60 in a block of 100 leaves 40, so centred
        // starts at 20 and right at 40.
        const int free = width - s->w;
        SDL_Rect dst{shape.align == 1   ? free / 2
                     : shape.align == 2 ? free
                                        : 0,
                     lineTop(i), s->w, s->h};
        if (shape.lineSpacing >= 1) {
          // Copies colour and alpha as they are; blending onto the clear block would darken the
          // white of soft edges.
          SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
          SDL_BlitSurface(s, nullptr, block, &dst);
        } else {
          MergeWhite(s, block, dst.x, dst.y);
        }
      }
      out.owned = canvas_.CreateImage(block);
      // The pointer stays good when the entry moves into the map, since only the owner moves.
      if (out.owned) out.image = {out.owned.get(), width, height};
      SDL_FreeSurface(block);
    }
  }
  for (SDL_Surface* s : rendered)
    if (s) SDL_FreeSurface(s);
  return out;
}

}  // namespace engine::render
