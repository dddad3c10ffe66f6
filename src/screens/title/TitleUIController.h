#pragma once
// The title: the main music, the picture fading in, a blinking prompt, and
// the main and in-house ad scenes loading behind it. The first touch lets
// the main scene in; the back key offers to send the app to the background.

#include <memory>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Scene.h"

namespace Vesk::Scene::Title {

class TitleUIController : public engine::Component {
 public:
  static constexpr const char* SCENE_NAME = "Title";
  static constexpr float UIELEMENT_PREWAIT = 0.5f;
  static constexpr float LOGO_TRANSITION = 3.0f;
  static constexpr float TOUCHTOSTART_TRANSITION = 0.5f;
  static constexpr float TOUCHTOSTART_INTERVAL = 3.0f;
  static constexpr float VESKAD_FLIPPING_INTERVAL = 4.0f;
  static constexpr float VESKAD_FLIPPING_TRANSITION = 1.0f;
  static constexpr float VESKAD_FLIPPING_ANGLE = 20.0f;
  // The start button is shown this long after start (the in-house ad's turn).
  static constexpr float MAIN_BUTTON_DELAY = 0.03f;

  engine::Object* overlayBackground = nullptr;
  engine::Object* touchToStart = nullptr;
  engine::Object* _debugButton = nullptr;
  engine::Object* _mainButton = nullptr;
  engine::Template _backKeyMenuTemplate;

  // The start button: plays Select and lets the main scene in, once.
  void OnClickTitle();
  // The maker's store page.
  void OnClickOfficialAd();
  void OnClickDebug();

  // The open back-key menu, or none (a menu that closed itself is none).
  engine::Object* backKeyMenu() const { return _backKeyMenu.get(); }
  bool mainAllowed() const { return _mainAsync && _mainAsync->allowSceneActivation; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void StartFade();
  void BlinkIn();
  void BlinkOut();

  engine::Ref<engine::Object> _backKeyMenu;
  std::shared_ptr<engine::AsyncOperation> _mainAsync;
  std::shared_ptr<engine::AsyncOperation> _houseAdAsync;
};

}  // namespace Vesk::Scene::Title
