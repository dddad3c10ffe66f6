#pragma once
// The game's window: portrait, sized to fit the display, resizable, HiDPI
// aware; F11 toggles fullscreen. Its event pump turns SDL's mouse, touch,
// wheel and keys into the engine's input (Escape and AC Back are the back
// key, the left and right arrows turn pages) and reports what the platform
// layer acts on.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/Math.h"

typedef struct SDL_Window SDL_Window;

namespace engine {
class Input;
}

namespace engine::render {

class Window {
 public:
  enum class Signal { kQuit, kMinimized, kRestored, kFocusLost, kFocusGained };
  // Window coordinates (SDL's points) to layout units.
  using ToLayoutFn = std::function<Vec2(float x, float y)>;

  // Starts SDL's video subsystem; null (and an error in the log) without a display.
  static std::unique_ptr<Window> Open(const std::string& title);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* sdl() const { return window_; }
  // The GL driver's name when it draws on the CPU (no GPU to use), else empty.
  const std::string& cpuGlDriver() const { return cpuGlDriver_; }
  void ToggleFullscreen();
  void Minimize();
  bool fullscreen() const { return fullscreen_; }

  // Drains SDL's queue: pointers and the back key into input, the rest as signals.
  void PumpEvents(Input& input, const ToLayoutFn& toLayout,
                  const std::function<void(Signal)>& onSignal);

 private:
  explicit Window(SDL_Window* w) : window_(w) {}
  int PointerIdOfFinger(long long finger);

  SDL_Window* window_;
  std::string cpuGlDriver_;
  bool fullscreen_ = false;
  bool mouseDown_ = false;
  std::map<long long, int> fingers_;
};

}  // namespace engine::render
