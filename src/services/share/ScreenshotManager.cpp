/*
 * Captures the screen once per dialog and passes the result on in two steps: first the pixels,
 * then the path of the written PNG. Start launches the routine, which runs both steps in that
 * order, and OnDestroy removes the file. A failed capture or write ends the sequence before the
 * second step.
 */
#include "services/share/ScreenshotManager.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/Log.h"
#include "engine/Object.h"
#include "platform/PlatformServices.h"
#include "services/share/IScreenshotHandler.h"

namespace Vesk::SnsModal {
namespace {

template <class F>
void ForEachHandler(engine::Object& o, F f) {
  for (const auto& c : o.components())
    if (auto* h = dynamic_cast<IScreenshotHandler*>(c.get())) f(*h);
}

}  // namespace

void ScreenshotManager::Start() {
  StartRoutine(Capture());
}

void ScreenshotManager::OnDestroy() {
  // Saving and sharing copy the picture elsewhere: the cache keeps nothing.
  if (_shotPath.empty()) return;
  std::error_code ec;
  std::filesystem::remove(_shotPath, ec);
}

engine::Routine ScreenshotManager::Capture() {
  co_await engine::WaitForEndOfFrame{};
  TakeScreenshot();
  SaveScreenshot();
}

void ScreenshotManager::TakeScreenshot() {
  _shot = platform::PlatformServices::CaptureScreen().value_or(engine::render::RgbImage{});
  if (_shot.empty()) engine::Log::Error("share: nothing on screen to capture");
  // Handlers are called for an empty picture too, so the dialog can still appear. They get _shot
  // itself, not a copy: a handler that changes it changes what SaveScreenshot writes.
  ForEachHandler(object(), [this](IScreenshotHandler& h) { h.OnScreenshotTaken(_shot); });
}

void ScreenshotManager::SaveScreenshot() {
  if (_shot.empty()) return;
  _shotPath = GetScreenshotFilename("png");
  if (_shotPath.empty() || !platform::PlatformServices::WritePng(_shot, _shotPath)) {
    engine::Log::Error("share: cannot write the picture {}", _shotPath);
    std::error_code ec;
    // GetScreenshotFilename has already created the file, so a failed write would leave it behind.
    if (!_shotPath.empty()) std::filesystem::remove(_shotPath, ec);
    _shotPath.clear();
    return;
  }
  ForEachHandler(object(), [this](IScreenshotHandler& h) { h.OnScreenshotSaved(_shotPath); });
}

std::string ScreenshotManager::GetScreenshotFilename(const std::string& extension) {
  const std::string suffix = "." + extension;
  std::string name =
      (platform::PlatformServices::temporaryCachePath() / ("XXXXXXXX" + suffix)).string();
  // mkstemps fills in the X's within name and creates the file; the suffix length, 4 for ".png",
  // tells it where they end.
  const int fd = ::mkstemps(name.data(), static_cast<int>(suffix.size()));
  if (fd < 0) return {};
  ::close(fd);
  return name;
}

}  // namespace Vesk::SnsModal
