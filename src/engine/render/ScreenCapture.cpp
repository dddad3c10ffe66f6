/*
 * Converts between RGB rows in memory and picture files by way of SDL surfaces. Both functions
 * hold the shared SDL libraries while they work, and free the surfaces they make.
 */
#include "engine/render/ScreenCapture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/Log.h"
#include "engine/render/SdlLibraries.h"

namespace engine::render {

bool SavePng(const RgbImage& image, const std::filesystem::path& file) {
  if (image.empty()) return false;
  auto libs = SdlLibraries::Acquire();
  // The surface borrows the image's pixels: saving only reads them, and freeing the surface leaves
  // them alone. The image must therefore outlive it.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(image.pixels.data()), image.width, image.height, 24,
      image.width * 3, SDL_PIXELFORMAT_RGB24);
  if (!s) return false;
  const bool ok = IMG_SavePNG(s, file.c_str()) == 0;
  if (!ok) Log::Error("cannot write {}: {}", file.string(), IMG_GetError());
  SDL_FreeSurface(s);
  return ok;
}

std::optional<RgbImage> LoadRgb(const std::filesystem::path& file) {
  auto libs = SdlLibraries::Acquire();
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) return std::nullopt;
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(loaded);
  if (!rgb) return std::nullopt;
  RgbImage out;
  out.width = rgb->w;
  out.height = rgb->h;
  out.pixels.resize(static_cast<size_t>(rgb->w) * static_cast<size_t>(rgb->h) * 3);
  SDL_LockSurface(rgb);
  // Copied row by row because a surface row may be padded: 5 pixels take 15 bytes, but the pitch
  // can be 16.
  for (int y = 0; y < rgb->h; ++y)
    std::memcpy(
        &out.pixels[static_cast<size_t>(y) * static_cast<size_t>(rgb->w) * 3],
        static_cast<const std::uint8_t*>(rgb->pixels) + static_cast<ptrdiff_t>(y) * rgb->pitch,
        static_cast<size_t>(rgb->w) * 3);
  SDL_UnlockSurface(rgb);
  SDL_FreeSurface(rgb);
  return out;
}

}  // namespace engine::render
