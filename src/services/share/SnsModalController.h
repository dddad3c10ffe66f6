#pragma once
// The share dialog: invisible until the screen under it is captured, then
// shows the picture at the image's height and offers to save it (once per
// dialog) or share it. The close button and the back key close it.

#include <optional>
#include <string>

#include "data/Utility.h"
#include "engine/Component.h"
#include "services/share/IScreenshotHandler.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace Vesk::SnsModal {

class SnsModalController : public engine::Component, public IScreenshotHandler {
 public:
  engine::ui::Image* _shotImage = nullptr;
  engine::ui::Text* _shotText = nullptr;
  engine::render::RgbImage _shotTex;
  std::string _shotPath;
  bool _isShotSaved = false;

  void OnScreenshotTaken(engine::render::RgbImage& tex) override;
  void OnScreenshotSaved(const std::string& path) override;
  // tex, resized to the image's height at its aspect ratio, becomes the image's sprite.
  void SetScreenshot(engine::render::RgbImage& tex);
  void OnClickSave();
  void OnClickClose();

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // The dialog is over everything while it lives: the back key is its own.
  std::optional<BackKeyClaim> _backKey;
  std::string _previewPath;  // the resized picture the image shows; goes with the dialog
};

}  // namespace Vesk::SnsModal
