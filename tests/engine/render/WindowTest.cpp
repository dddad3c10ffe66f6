// The window's event pump, on SDL's offscreen video driver (no display needed).

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

using namespace engine;
using namespace engine::render;
using Signal = Window::Signal;

namespace {

// Tests queue made-up SDL events, then call Pump, which runs them through the window into input
// and signals. Nothing reaches either before that call.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before the window opens, since SDL picks its video driver when video starts. The
    // last argument replaces a value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    window = Window::Open("test");
    // Skipping in SetUp also skips the test body, so no test runs with a null window.
    if (!window) GTEST_SKIP() << "SDL has no offscreen video driver here";
  }
  void Push(SDL_Event e) {
    e.common.timestamp = SDL_GetTicks();
    // SDL copies the event into its queue, so callers may change and push the same local again.
    SDL_PushEvent(&e);
  }
  void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      // Motion and button events share a union but lay out their coordinates differently, hence
      // the two branches. This assignment overwrites the type too, so it is given again. The
      // button state stays 0 even for a drag, so the press must be known from the button event
      // before it.
      e.motion = {type, 0, 0, which, 0, x, y, 0, 0};
    } else {
      e.button.type = type;
      e.button.which = which;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    Push(e);
  }
  void Key(SDL_Scancode code) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    // Only the scancode is filled in, so the pump has to recognise keys by it and not by keycode.
    e.key.keysym.scancode = code;
    Push(e);
  }
  void WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    Push(e);
  }
  void Pump() {
    window->PumpEvents(
        input,
        [](float x, float y) {
          // Stands in for the renderer's mapping: it only flips y, so a press at (10, 20) arrives
          // as (10, -20).
          return Vec2{x, -y};
        },
        [this](Signal s) { signals.push_back(s); });
    // Makes what was just pumped the current frame's input. A further Pump with no events
    // therefore clears keys, wheels and arrows.
    input.BeginFrame();
  }

  std::unique_ptr<Window> window;
  Input input;
  std::vector<Signal> signals;
};

TEST_F(WindowTest, MouseBecomesPointerZeroOnlyWhilePressed) {
  Mouse(SDL_MOUSEMOTION, 5, 5);  // hovering: nothing
  Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
  Mouse(SDL_MOUSEMOTION, 12, 24);
  Mouse(SDL_MOUSEBUTTONUP, 12, 24);
  Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID);  // SDL's copy of a touch
  Pump();
  const auto& p = input.FramePointers();
  // Five events went in. The hover and the touch copy are dropped, leaving down, move and up.
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].kind, RawPointer::Kind::kDown);
  EXPECT_EQ(p[0].pointerId, 0);
  EXPECT_EQ(p[0].position, (Vec2{10, -20}));
  EXPECT_EQ(p[1].kind, RawPointer::Kind::kMove);
  EXPECT_EQ(p[2].kind, RawPointer::Kind::kUp);
}

TEST_F(WindowTest, FingersGetTheirOwnPointers) {
  int w = 0, h = 0;
  // SDL gives finger positions as fractions of the window, so the size is needed to check them:
  // 0.5 across a window 640 wide would be 320.
  SDL_GetWindowSize(window->sdl(), &w, &h);
  auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    Push(e);
  };
  finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f);
  finger(SDL_FINGERDOWN, 78, 0.25f, 0.5f);
  finger(SDL_FINGERUP, 77, 0.5f, 0.5f);
  finger(SDL_FINGERDOWN, 79, 0.1f, 0.1f);  // takes the freed id
  Pump();
  const auto& p = input.FramePointers();
  ASSERT_EQ(p.size(), 4u);
  // Fingers count from 1, as 0 is the mouse's. Finger 77 gets 1 and 78 gets 2; the lift still
  // reports 1 and then frees it, so 79 gets 1 again.
  EXPECT_EQ(p[0].pointerId, 1);
  EXPECT_EQ(p[1].pointerId, 2);
  EXPECT_EQ(p[2].pointerId, 1);
  EXPECT_EQ(p[3].pointerId, 1);
  EXPECT_NEAR(p[0].position.x, w * 0.5f, 0.01f);
}

TEST_F(WindowTest, KeysAndWindowEvents) {
  Key(SDL_SCANCODE_ESCAPE);
  Pump();
  EXPECT_TRUE(input.BackKeyDown());
  Key(SDL_SCANCODE_AC_BACK);
  Pump();
  EXPECT_TRUE(input.BackKeyDown());
  Pump();
  EXPECT_FALSE(input.BackKeyDown());

  WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  WindowEvent(SDL_WINDOWEVENT_RESTORED);
  WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  WindowEvent(SDL_WINDOWEVENT_CLOSE);
  // Drops signals recorded by the earlier pumps, such as those from the window opening. The five
  // events above are still queued, so none of them is lost.
  signals.clear();
  Pump();
  EXPECT_EQ(signals, (std::vector<Signal>{Signal::kFocusLost, Signal::kMinimized, Signal::kRestored,
                                          Signal::kFocusGained, Signal::kQuit}));
}

TEST_F(WindowTest, WheelAndArrowKeysTurnPages) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = -1;
  Push(e);
  e.wheel.which = SDL_TOUCH_MOUSEID;  // not a mouse's
  Push(e);
  Key(SDL_SCANCODE_RIGHT);
  Key(SDL_SCANCODE_RIGHT);
  Key(SDL_SCANCODE_LEFT);
  Pump();
  ASSERT_EQ(input.FrameWheels().size(), 1u);
  // The wheel's delta keeps SDL's sign, unlike positions, which pass through the y flip.
  EXPECT_EQ(input.FrameWheels()[0].delta, (Vec2{0, -1}));
  // Two rights and one left within a frame add up: 1 + 1 - 1 = 1.
  EXPECT_EQ(input.FrameArrow(), 1);
  Pump();
  EXPECT_TRUE(input.FrameWheels().empty());
  EXPECT_EQ(input.FrameArrow(), 0);
}

TEST_F(WindowTest, TheSoftwareRasterizerDrawsIntoTheWindow) {
#ifdef __SANITIZE_ADDRESS__
  // The offscreen driver's window surface goes through the system's GL
  // libraries, which leak a few kilobytes on their own.
  GTEST_SKIP() << "leaks inside SDL's offscreen driver";
#endif
  // Not the GPU path: that one is covered offscreen (SDL's renderer on a surface).
  auto renderer = Renderer::ForWindow(window->sdl(), /*software=*/true);
  ASSERT_TRUE(renderer);
  EXPECT_EQ(renderer->backend(), Renderer::Backend::kSoftware);
  const ScreenMapping& m = renderer->mapping();
  EXPECT_GT(m.scale, 0);
  // Window points map into the layout through the letterbox.
  const Vec2 centre = renderer->WindowToLayout(static_cast<float>(m.pixelWidth) / 2,
                                               static_cast<float>(m.pixelHeight) / 2);
  EXPECT_NEAR(centre.x, 0, 1);
  EXPECT_NEAR(centre.y, 0, 1);
  renderer->clearColor = {0, 1, 0, 1};
  // An engine with no objects, so the green found below can only be the clear colour. Draw is
  // called directly, without attaching.
  Engine eng;
  renderer->Draw(eng);
  const RgbImage frame = renderer->ReadPixels();
  ASSERT_FALSE(frame.empty());
  const Vec2 mid = m.ToPixels({0, 0});
  // Index 1 is the green channel. The layout's centre lies inside the picture whatever bars the
  // window's shape leaves.
  EXPECT_EQ(frame.At(static_cast<int>(mid.x), static_cast<int>(mid.y))[1], 255);
  renderer->Present();
}

}  // namespace
