#pragma once
// Told by the share dialog's ScreenshotManager when the screen is captured
// and when the picture file is written. Components of the dialog's object.

#include <string>

#include "engine/render/ScreenCapture.h"

namespace Vesk::SnsModal {

class IScreenshotHandler {
 public:
  virtual ~IScreenshotHandler() = default;
  // screenshot is empty when nothing draws (headless).
  virtual void OnScreenshotTaken(engine::render::RgbImage& screenshot) = 0;
  virtual void OnScreenshotSaved(const std::string& screenshotPath) = 0;
};

}  // namespace Vesk::SnsModal
