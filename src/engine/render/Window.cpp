/*
 * Opens the SDL window and turns SDL's event queue into engine input and signals. Open first asks
 * a child process about the GL driver, then starts video, fits the size to the display and hands
 * the window over; the destructor undoes the last two steps. PumpEvents converts positions through
 * toLayout and remembers the mouse button and the finger ids between calls, so a gesture spread
 * over several calls keeps one pointer id.
 */
#include "engine/render/Window.h"

#include <SDL.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/render/ScreenMapping.h"

namespace engine::render {

namespace {

// The name of the GL driver when it rasterizes on the CPU (Mesa's llvmpipe,
// softpipe, swrast), else empty. Asked in a child process before this one
// opens the display: loading such a driver here would cost its threads and
// tens of megabytes even when nothing is drawn with it.
std::string ProbeCpuGlDriver() {
  // The child writes the driver's name into the pipe and the parent reads it until the end. A
  // failed pipe or fork gives the same empty answer as a GPU driver, so Open goes on either way.
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return {};
  }
  if (pid == 0) {
    close(fds[0]);
    std::string name;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
      // A GL context needs a window to be made on; this one stays hidden so that nothing flashes
      // up at the start.
      SDL_Window* w = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
      SDL_GLContext gl = w ? SDL_GL_CreateContext(w) : nullptr;
      using GetString = const unsigned char* (*)(unsigned);
      auto getString =
          gl ? reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")) : nullptr;
      constexpr unsigned kGlRenderer = 0x1F01;
      if (const unsigned char* r = getString ? getString(kGlRenderer) : nullptr)
        name = reinterpret_cast<const char*>(r);
    }
    // With no name nothing is written, and the parent sees the pipe end at once.
    if (!name.empty() && write(fds[1], name.data(), name.size()) < 0) _exit(1);
    _exit(0);  // nothing of the parent's is torn down here
  }
  // The parent must drop its own write end, or the read below would not see the end of the pipe
  // when the child exits and the loop would sit out the timeout.
  close(fds[1]);
  std::string name;
  pollfd p{fds[0], POLLIN, 0};
  char buf[256];
  // The 3000 ms limit each wait, not the whole loop. A read of 0 is the child's end of the pipe, a
  // negative one an error; what has arrived by then is kept.
  while (poll(&p, 1, 3000) > 0) {
    const ssize_t n = read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    name.append(buf, static_cast<size_t>(n));
  }
  close(fds[0]);
  kill(pid, SIGKILL);  // a driver that hangs must not hold the start
  // Reaps the child so that no zombie stays. The kill has to come first, since this call would
  // otherwise block for as long as a hung child lives.
  waitpid(pid, nullptr, 0);
  // The names are looked for inside the string because drivers add details to them: "llvmpipe
  // (LLVM ...)" matches "llvmpipe". The whole string is returned, not the matched part.
  for (std::string_view cpu : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (name.find(cpu) != std::string::npos) return name;
  return {};
}

}  // namespace

std::unique_ptr<Window> Window::Open(const std::string& title) {
  // Stays ahead of the video start, so that the forked child does not inherit an open display
  // connection and share it with this process.
  std::string cpuGl = ProbeCpuGlDriver();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error("no display: {}", SDL_GetError());
    return nullptr;
  }
  // Linear filtering for scaled textures. SDL reads the hint when a texture is created, so it has
  // to be set before the first one.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // Touch comes as touch; SDL's copies of it as mouse events would double it.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // Used as they are when the display's usable bounds cannot be read.
  int w = 450, h = 800;
  SDL_Rect usable;
  // Height leads: 1080 usable points give 972, and the width follows from the layout's aspect. If
  // that is wider than 90% of the display, width leads instead, so 1000 usable points give 900 and
  // the height is worked out again.
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
    h = static_cast<int>(usable.h * 0.9);
    w = static_cast<int>(static_cast<float>(h) * kLayoutWidth / kLayoutHeight);
    if (w > usable.w * 0.9) {
      w = static_cast<int>(usable.w * 0.9);
      h = static_cast<int>(static_cast<float>(w) * kLayoutHeight / kLayoutWidth);
    }
  }
  SDL_Window* win = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!win) {
    Log::Error("cannot open a window: {}", SDL_GetError());
    // There is no Window yet whose destructor would balance the init above.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_SetWindowMinimumSize(win, 160, 284);
  // The constructor is private, so make_unique cannot call it. From here on the Window owns both
  // win and the video subsystem.
  auto window = std::unique_ptr<Window>(new Window(win));
  window->cpuGlDriver_ = std::move(cpuGl);
  return window;
}

Window::~Window() {
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::ToggleFullscreen() {
  fullscreen_ = !fullscreen_;
  // The desktop kind of fullscreen keeps the display's resolution; 0 returns to a plain window.
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::Minimize() {
  SDL_MinimizeWindow(window_);
}

// A finger keeps its id while it is down. With fingers 1 and 2 down and 1 lifted, the next new
// finger gets 1 while the other stays 2.
int Window::PointerIdOfFinger(long long finger) {
  if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
  // Pointer 0 is the mouse; fingers take the lowest free id above it.
  int id = 1;
  while (std::any_of(fingers_.begin(), fingers_.end(), [id](auto& f) { return f.second == id; }))
    ++id;
  fingers_[finger] = id;
  return id;
}

void Window::PumpEvents(Input& input, const ToLayoutFn& toLayout,
                        const std::function<void(Signal)>& onSignal) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        onSignal(Signal::kQuit);
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            // SDL can also send SDL_QUIT when the last window closes, so onSignal may hear kQuit
            // twice for one close.
            onSignal(Signal::kQuit);
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
            onSignal(Signal::kMinimized);
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_SHOWN:
            onSignal(Signal::kRestored);
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            onSignal(Signal::kFocusLost);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            onSignal(Signal::kFocusGained);
            break;
          default:
            break;
        }
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        onSignal(Signal::kMinimized);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        onSignal(Signal::kRestored);
        break;
      case SDL_KEYDOWN:
        // A held key counts as one press: an arrow turns one page and F11 toggles once.
        if (e.key.repeat) break;
        if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
            e.key.keysym.scancode == SDL_SCANCODE_AC_BACK)
          input.PressBackKey();
        else if (e.key.keysym.scancode == SDL_SCANCODE_F11)
          ToggleFullscreen();
        else if (e.key.keysym.scancode == SDL_SCANCODE_LEFT)
          input.PressArrow(-1);
        else if (e.key.keysym.scancode == SDL_SCANCODE_RIGHT)
          input.PressArrow(1);
        break;
      case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        int mx = 0, my = 0;
        // A wheel event's x and y are scroll amounts, so the place is asked for separately.
        SDL_GetMouseState(&mx, &my);
        // With flipped scrolling SDL reports the amounts negated; a y of -1 becomes 1 again here.
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        input.QueueWheel(
            {toLayout(static_cast<float>(mx), static_cast<float>(my)),
             {flip * static_cast<float>(e.wheel.x), flip * static_cast<float>(e.wheel.y)}});
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        mouseDown_ = true;
        input.QueuePointer(
            {RawPointer::Kind::kDown, 0,
             toLayout(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
        break;
      case SDL_MOUSEMOTION:
        // Moves count only while the left button is down, so a hovering mouse queues nothing.
        if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
        input.QueuePointer(
            {RawPointer::Kind::kMove, 0,
             toLayout(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))});
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        mouseDown_ = false;
        input.QueuePointer(
            {RawPointer::Kind::kUp, 0,
             toLayout(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        // SDL gives finger positions as fractions of the window, while toLayout wants points: 0.5
        // across a window 450 wide is 225.
        const Vec2 at =
            toLayout(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
        const long long finger = static_cast<long long>(e.tfinger.fingerId);
        // A move of a finger that is not down must not claim an id.
        if (e.type == SDL_FINGERMOTION && !fingers_.count(finger)) break;
        const int id = PointerIdOfFinger(finger);
        const auto kind = e.type == SDL_FINGERDOWN ? RawPointer::Kind::kDown
                          : e.type == SDL_FINGERUP ? RawPointer::Kind::kUp
                                                   : RawPointer::Kind::kMove;
        input.QueuePointer({kind, id, at});
        // Only after the release is queued does the id become free for another finger.
        if (e.type == SDL_FINGERUP) fingers_.erase(finger);
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace engine::render
