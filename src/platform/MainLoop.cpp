#include "platform/MainLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <memory>
#include <utility>

namespace platform {

#ifdef __EMSCRIPTEN__
namespace {

double gFrameMs = 0;  // time spent in frames, for the page's figures
int gFrames = 0;

struct BrowserLoop {
  std::function<bool()> frame;
  std::function<int()> finish;
  double step = 0;  // ms
  double due = 0;
};

// Called at the display's rate: a frame when its time has come. On a 60 Hz
// display a 45 fps game runs three frames in four callbacks.
void OnAnimationFrame(void* arg) {
  auto* loop = static_cast<BrowserLoop*>(arg);
  const double now = emscripten_get_now();
  if (loop->due == 0 || now - loop->due > 250) loop->due = now;  // first frame, or back from away
  if (now + 1.0 < loop->due) return;
  loop->due += loop->step;
  const bool more = loop->frame();
  gFrameMs += emscripten_get_now() - now;
  ++gFrames;
  if (more) return;
  emscripten_cancel_main_loop();
  loop->finish();
  delete loop;
}

}  // namespace

// The mean time of a frame since the last call, in ms (the page's figures).
extern "C" EMSCRIPTEN_KEEPALIVE double yatai_web_frame_ms() {
  const double mean = gFrames ? gFrameMs / gFrames : 0;
  gFrameMs = 0;
  gFrames = 0;
  return mean;
}
#endif

int RunMainLoop(int targetFps, std::function<bool()> frame, std::function<int()> finish) {
#ifdef __EMSCRIPTEN__
  auto* loop = new BrowserLoop{std::move(frame), std::move(finish), 1000.0 / targetFps, 0};
  // 0: the browser's animation callback; true: main unwinds and the page runs on.
  emscripten_set_main_loop_arg(OnAnimationFrame, loop, 0, true);
  return 0;
#else
  (void)targetFps;
  while (frame()) {
  }
  return finish();
#endif
}

}  // namespace platform
