#pragma once
// The share dialog's share button: usable once the picture is written, and
// again after each share.

#include <memory>
#include <string>

#include "engine/Component.h"
#include "services/share/IScreenshotHandler.h"
#include "services/share/ISnsSender.h"

namespace engine::ui {
class Button;
}

namespace Vesk::SnsModal {

class SnsButtonManager : public engine::Component, public IScreenshotHandler {
 public:
  engine::ui::Button* _shareButton = nullptr;
  std::unique_ptr<ISnsSender> _sender;

  void OnScreenshotTaken(engine::render::RgbImage&) override {}
  void OnScreenshotSaved(const std::string& path) override;
  void OnClickShareButton();
  void SetButtonsInteractable(bool interactable);
  // Only while the button's object is active.
  static void SetButtonInteractable(bool interactable, engine::ui::Button* button);

 protected:
  void Start() override;
};

}  // namespace Vesk::SnsModal
