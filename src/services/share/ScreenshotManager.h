#pragma once
// On the share dialog: at the end of the frame the dialog appeared in (the
// dialog itself still invisible) it captures the screen, writes it as PNG to
// the cache directory and tells every IScreenshotHandler of its object. The
// file goes with the dialog.

#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/render/ScreenCapture.h"

namespace Vesk::SnsModal {

class ScreenshotManager : public engine::Component {
 public:
  engine::render::RgbImage _shot;
  std::string _shotPath;

  void TakeScreenshot();
  // Writes _shot; the handlers hear of it only when the file is written.
  void SaveScreenshot();
  // A new file of that extension in the cache directory, created empty so no
  // other picture takes its name.
  static std::string GetScreenshotFilename(const std::string& extension);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine Capture();
};

}  // namespace Vesk::SnsModal
