/*
 * Starts SDL_image and SDL_ttf together and shares them among holders. The static pointer is weak,
 * so the last holder's release shuts both down and a later Acquire starts them again.
 */
#include "engine/render/SdlLibraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/Log.h"

namespace engine::render {

std::shared_ptr<SdlLibraries> SdlLibraries::Acquire() {
  static std::weak_ptr<SdlLibraries> shared;
  if (auto s = shared.lock()) return s;
  std::shared_ptr<SdlLibraries> s(new SdlLibraries());
  shared = s;
  return s;
}

SdlLibraries::SdlLibraries() {
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
    Log::Error("SDL_image cannot read PNG: {}", IMG_GetError());
  ttf_ = TTF_Init() == 0;
  if (!ttf_) Log::Error("SDL_ttf failed to start: {}", TTF_GetError());
}

SdlLibraries::~SdlLibraries() {
  // Quits SDL_ttf only if it started.
  if (ttf_) TTF_Quit();
  IMG_Quit();
}

}  // namespace engine::render
