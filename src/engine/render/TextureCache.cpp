#include "engine/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/Log.h"

namespace engine::render {

namespace {
constexpr size_t kTrimBytes = 1 << 20;

// Whether the file's extension is ".svg", told from the end of its name
// without taking the path apart (asked for every picture drawn).
bool IsSvg(const std::string& file) {
  const size_t n = file.size();
  return n > 4 && file.ends_with(".svg") && file[n - 5] != '/';
}
}  // namespace

TextureCache::TextureCache(Canvas& canvas) : canvas_(canvas) {}

TextureCache::~TextureCache() = default;

void TextureCache::Clear() {
  entries_.clear();
  bytes_ = 0;
}

const Picture& TextureCache::Get(const std::filesystem::path& file, Vec2 nativeSize,
                                 float pixelsPerUnit) {
  const bool svg = IsSvg(file.native());
  int w = 0, h = 0;
  if (svg) {
    w = std::max(1, static_cast<int>(std::ceil(nativeSize.x * pixelsPerUnit - 0.01f)));
    h = std::max(1, static_cast<int>(std::ceil(nativeSize.y * pixelsPerUnit - 0.01f)));
  }
  key_.assign(file.native());
  key_ += '@';
  key_ += std::to_string(w);
  key_ += 'x';
  key_ += std::to_string(h);
  auto it = entries_.find(key_);
  if (it == entries_.end()) it = entries_.emplace(key_, Load(file, w, h)).first;
  it->second.lastUsed = frame_;
  return it->second.picture;
}

TextureCache::Entry TextureCache::Load(const std::filesystem::path& file, int width, int height) {
  ++loads_;
  Entry e;
  e.lastUsed = frame_;
  SDL_Surface* s = nullptr;
  if (width > 0) {
    if (SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb")) {
      s = IMG_LoadSizedSVG_RW(rw, width, height);
      SDL_RWclose(rw);
    }
  } else {
    s = IMG_Load(file.c_str());
  }
  if (!s) {
    Log::Error("cannot read picture {}: {}", file.string(), IMG_GetError());
    return e;
  }
  e.image = canvas_.CreateImage(s);
  SDL_FreeSurface(s);
  if (e.image) {
    e.picture = {e.image.get(), e.image->width, e.image->height};
    bytes_ += e.image->bytes();
  }
  return e;
}

void TextureCache::EndFrame() {
  ++frame_;
  const size_t before = bytes_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > static_cast<std::uint64_t>(keepFrames)) {
      if (it->second.image) bytes_ -= it->second.image->bytes();
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
#ifdef __GLIBC__
  // The pictures of a scene left behind (the title's) go back to the system,
  // not only to the allocator, whose heap would otherwise keep them.
  if (before - bytes_ >= kTrimBytes) malloc_trim(0);
#endif
}

}  // namespace engine::render
