#pragma once
// SDL_image and SDL_ttf, started on first use and shut down with the last
// holder. Neither needs a video driver, so offscreen drawing works anywhere.

#include <memory>

namespace engine::render {

class SdlLibraries {
 public:
  // Shared while anyone holds it.
  static std::shared_ptr<SdlLibraries> Acquire();
  ~SdlLibraries();
  SdlLibraries(const SdlLibraries&) = delete;
  SdlLibraries& operator=(const SdlLibraries&) = delete;
  bool ttf() const { return ttf_; }

 private:
  SdlLibraries();
  bool ttf_ = false;
};

}  // namespace engine::render
